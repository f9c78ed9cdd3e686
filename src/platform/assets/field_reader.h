#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/assets.h"
#include "platform/convert.h"
#include "platform/error.h"
#include "platform/json.h"

namespace ostrada {

/// Runs `work`, and puts `place` before the text of its error. Nested, this spells the path to what is wrong.
template <class Work>
decltype(auto) At(std::string_view place, Work&& work) {
  try {
    return work();
  } catch (const std::exception& error) {
    throw Error("{}: {}", place, Log::Reason(error));
  }
}

/// Reads JSON into described classes. What does not fit, and any name that is unknown, is an error.
class FieldReader {
 public:
  /// Gives the object that "#path" stands for, as a `type`.
  using NodeFinder = std::function<Ref<Object>(std::string_view path, const TypeInfo& type)>;

  explicit FieldReader(const AssetFile& file, NodeFinder find_node = nullptr)
      : file_(file), find_node_(std::move(find_node)) {}

  Value Read(const Json& json, const Shape& shape) const;

  template <class T>
  T Read(const Json& json) const {
    return Convert<T>::From(Read(json, Convert<T>::kShape));
  }

  /// Sets the stored fields that the object `json` names, in its order. Its member "type" is passed over.
  void Fill(const Value& target, const Json& json) const;

  /// The class that the member "type" names.
  static const TypeInfo& TypeNamedIn(const Json& json);

 private:
  Value ReadAny(const Json& json) const;
  Value ReadObject(const Json& json, const TypeInfo& type) const;
  Value ReadRecord(const Json& json, const TypeInfo& type) const;
  Value ReadList(const Json& json, const Shape& element) const;
  Value ReadMap(const Json& json, const Shape& key, const Shape& element) const;
  void Set(const Value& target, const Variable& variable, const Json& json) const;

  const AssetFile& file_;
  NodeFinder find_node_;
};

}  // namespace ostrada
