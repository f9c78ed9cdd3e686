#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/convert.h"
#include "platform/render/graphics_buffer.h"
#include "platform/render/texture.h"

namespace ostrada {

/// The name of a shader's uniform or storage block, as a number that is quick to compare. Keep one as a constant where
/// a name is used in every frame. Main thread.
class PropertyId {
 public:
  PropertyId(std::string_view name);
  PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
  PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

  bool operator==(const PropertyId&) const = default;

 private:
  std::size_t number_;
};

/// Scripts pass the name.
template <>
struct Convert<PropertyId> {
  static constexpr Shape kShape{.kind = Shape::Kind::Text};
  static PropertyId From(const Value& value) { return value.RawText(); }
};

/// Values for a shader, by name: a material's, one draw's own, or the global ones. A colour is kept as a vector.
class ShaderValues {
 public:
  using Entry = std::variant<float, Vector4, Matrix4x4, Ref<Texture>, std::shared_ptr<GraphicsBuffer>>;

  void Set(PropertyId id, Entry value);

  /// Null when there is no such value of that type.
  template <class T>
  const T* Find(PropertyId id) const {
    for (const auto& [entry_id, value] : entries_) {
      if (entry_id == id) return std::get_if<T>(&value);
    }
    return nullptr;
  }

 private:
  std::vector<std::pair<PropertyId, Entry>> entries_;
};

}  // namespace ostrada
