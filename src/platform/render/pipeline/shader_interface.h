/*
 * Holds the two halves of one contract: the memory that the renderer fills for a camera, and the
 * GLSL text that reads it. `CameraBlock` and the uniform block in `kShaderHeader` match only by
 * the order and size of their members, so neither may change without the other. `kShaderHeader`
 * opens the text of both stages, and the vertex or fragment header follows it.
 */
#pragma once

#include <array>
#include <string_view>

#include "platform/math.h"

/// What every shader finds declared, and the renderer's side of it. docs/drawing.md lists the same for shader authors.
namespace ostrada {

/// The uniform block of one camera's drawing, laid out by the std140 rules.
struct alignas(16) CameraBlock {
  static constexpr int kBinding = 0;
  // The GLSL below writes this 4 out by hand, in both light arrays and in the loop of `Lighting`.
  static constexpr int kMaxLights = 4;

  Matrix4x4 view{1};
  Matrix4x4 projection{1};
  Matrix4x4 view_projection{1};
  Vector4 position{0};
  Vector4 ambient{0};
  std::array<Vector4, kMaxLights> light_directions{};
  std::array<Vector4, kMaxLights> light_colors{};
  // No padding is needed: the arrays end at byte 352, so this takes 352 to 359, `time` 360,
  // `light_count` 364 and `pixel_light_count` 368. The alignment then rounds the size from 372 up
  // to 384.
  Vector2 viewport_size{0};
  float time = 0;
  int light_count = 0;
  int pixel_light_count = 0;
};

// `#version` has to be the very first thing in a shader, so the string starts right after the
// bracket. `Lighting` adds all four entries without asking `_LightCount`, so an entry beyond the
// count has to be black to add nothing.
inline constexpr std::string_view kShaderHeader = R"(#version 310 es
precision highp float;
precision highp int;
precision highp sampler2D;
precision highp samplerCube;

layout(std140, binding = 0) uniform CameraBlock {
  mat4 _View;
  mat4 _Projection;
  mat4 _ViewProjection;
  vec4 _CameraPosition;
  vec4 _AmbientColor;
  vec4 _LightDirections[4];
  vec4 _LightColors[4];
  vec2 _ViewportSize;
  float _Time;
  int _LightCount;
  int _PixelLightCount;
};
uniform mat4 _ObjectToWorld;

// By the cofactors, which are right under any scale and cheaper than the inverse.
vec3 WorldNormal(mat4 placement, vec3 normal) {
  vec3 x = placement[0].xyz, y = placement[1].xyz, z = placement[2].xyz;
  vec3 turned = mat3(cross(y, z), cross(z, x), cross(x, y)) * normal * sign(dot(x, cross(y, z)));
  return turned * inversesqrt(max(dot(turned, turned), 1e-30));
}

vec3 Lighting(vec3 world_normal) {
  vec3 light = _AmbientColor.rgb;
  for (int i = 0; i < 4; ++i) light += _LightColors[i].rgb * max(dot(world_normal, _LightDirections[i].xyz), 0.0);
  return light;
}
)";

inline constexpr std::string_view kVertexHeader = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
)";

inline constexpr std::string_view kFragmentHeader = "layout(location = 0) out vec4 o_Color;\n";

}  // namespace ostrada
