#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/convert.h"

namespace ostrada {

/// A text, or none, whose copies share their characters. A data file names one asset path for thousands of objects;
/// with a copy for each, a small file could fill the memory.
class SharedText {
 public:
  SharedText() = default;
  explicit SharedText(std::shared_ptr<const std::string> text) : text_(std::move(text)) {}
  SharedText(const char* text) : SharedText(std::string(text)) {}
  SharedText(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}

  explicit operator bool() const { return text_ != nullptr; }

  /// Empty when there is none.
  const std::string& OrEmpty() const {
    static const std::string kEmpty;
    return text_ ? *text_ : kEmpty;
  }

 private:
  std::shared_ptr<const std::string> text_;
};

/// Scripts see a text or nil.
template <>
struct Convert<SharedText> {
  static constexpr Shape kShape = Convert<std::string>::kShape.OrNil();
  static SharedText From(const Value& value) { return value.IsNil() ? SharedText() : std::string(value.RawText()); }
  static Value To(const SharedText& text) { return text ? Value::Text(text.OrEmpty()) : Value(); }
};

}  // namespace ostrada
