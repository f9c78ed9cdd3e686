#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_types.h"

namespace ostrada {

/// A shader file taken apart: GLSL, divided by lines that start with "@". docs/drawing.md has the format. Any thread.
struct ShaderSource {
  enum class PropertyType { Float, Vector, Matrix, Texture };

  /// A uniform that materials set.
  struct Property {
    std::string name;
    PropertyType type = PropertyType::Float;
    Vector4 initial{0};  ///< For a texture, the colour that is sampled while none is set.
  };

  /// Each stage's code keeps the line numbers of the file, so that the compiler's messages point into it.
  struct Pass {
    RenderState state;
    std::string vertex;
    std::string fragment;
  };

  int queue = RenderQueue::kOpaque;
  std::vector<Property> properties;
  std::vector<std::string> keywords;
  std::vector<Pass> passes;

  /// A malformed directive is an error that names its line. The GLSL is not looked at.
  static ShaderSource Parse(std::string_view text);
};

}  // namespace ostrada
