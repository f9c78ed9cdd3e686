#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/value.h"

namespace ostrada {

/// A script function that native code holds. Copies share one reference, which the last of them releases, on whichever
/// thread; calls are for the main thread. Once the state has closed it tests false and calling it does nothing.
/// The templates need convert.h where they are used.
class ScriptFunction {
 public:
  ScriptFunction() = default;
  ScriptFunction(std::nullptr_t) {}
  explicit ScriptFunction(std::shared_ptr<ScriptReference> reference) : reference_(std::move(reference)) {}

  explicit operator bool() const;
  bool operator==(const ScriptFunction& other) const;
  const std::shared_ptr<ScriptReference>& Reference() const { return reference_; }

  /// A protected call: a script error arrives here as an `Error` with its file, line and traceback.
  template <class... Args>
  void operator()(Args&&... args) const {
    const Value arguments[] = {Value::Of(std::forward<Args>(args))..., Value()};
    Call({arguments, sizeof...(Args)});
  }

  /// With a `result` shape, returns the function's first result, which must fit it. Nil when nothing was called.
  Value Call(std::span<const Value> arguments, const Shape* result = nullptr) const;

 private:
  std::shared_ptr<ScriptReference> reference_;
};

/// A script table that native code holds, on the same terms as a `ScriptFunction`.
class ScriptTable {
 public:
  ScriptTable() = default;
  ScriptTable(std::nullptr_t) {}
  explicit ScriptTable(std::shared_ptr<ScriptReference> reference) : reference_(std::move(reference)) {}

  explicit operator bool() const;
  bool operator==(const ScriptTable& other) const;
  const std::shared_ptr<ScriptReference>& Reference() const { return reference_; }

  /// The field as a script would read it, through metatables; nothing when it is nil or no `T`.
  template <class T>
  std::optional<T> Find(std::string_view key) const {
    const Value value = Get(key, Convert<T>::kShape);
    if (value.IsNil()) return std::nullopt;
    return Convert<T>::From(value);
  }

  template <class T>
  void Set(std::string_view key, T&& value) const {
    SetValue(key, Value::Of(std::forward<T>(value)));
  }

 private:
  Value Get(std::string_view key, const Shape& shape) const;
  void SetValue(std::string_view key, const Value& value) const;

  std::shared_ptr<ScriptReference> reference_;
};

}  // namespace ostrada
