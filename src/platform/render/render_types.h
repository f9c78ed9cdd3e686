#pragma once

#include <cstdint>

#include "platform/math.h"

/// The plain values that the renderer's classes and the graphics device share.
namespace ostrada {

/// A colour in a byte a channel.
struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;

  static Color32 From(const Color& color) {
    const auto to_byte = [](float channel) { return static_cast<std::uint8_t>(Clamp01(channel) * 255 + 0.5f); };
    return {to_byte(color.r), to_byte(color.g), to_byte(color.b), to_byte(color.a)};
  }
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  bool operator==(const Color32&) const = default;
};

/// Whole pixels, counted from the lower left corner.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;

  /// The pixels of `limit` whose centres lie in `area`.
  static PixelRect Covered(const Rect& area, const PixelRect& limit);

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect&) const = default;
};

/// No texture, and so no screen, is wider or higher than this.
inline constexpr int kMaxTextureSize = 8192;

/// A cubemap's faces are numbered in the order +x, -x, +y, -y, +z, -z.
inline constexpr int kCubeFaces = 6;

struct Vertex {
  Vector3 position{0};
  Vector3 normal{0};
  Vector2 uv{0};  ///< (0, 0) is a texture's lower left corner.
  Color32 color;
};

/// A run of a mesh's indices that is drawn with one material.
struct SubMesh {
  std::uint32_t first_index = 0;
  std::uint32_t index_count = 0;
};

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

enum class BlendMode { Off, Alpha, Additive, Multiply };
enum class CullMode { Off, Back, Front };  ///< A triangle's front is where its corners run clockwise.
enum class DepthTest { Always, LessOrEqual };

/// How one pass of a shader meets what is already drawn.
struct RenderState {
  BlendMode blend = BlendMode::Off;
  CullMode cull = CullMode::Back;
  DepthTest depth_test = DepthTest::LessOrEqual;
  bool depth_write = true;

  bool operator==(const RenderState&) const = default;
};

/// Lower queues are drawn first. Up to `kLastOpaque` the order within a queue is the cheapest; above it, far to near.
namespace RenderQueue {
inline constexpr int kBackground = 1000;
inline constexpr int kOpaque = 2000;
inline constexpr int kLastOpaque = 2500;
inline constexpr int kTransparent = 3000;
inline constexpr int kOverlay = 4000;
}  // namespace RenderQueue

/// What the graphics device was asked to do.
struct DrawCounts {
  int draw_calls = 0;
  int program_changes = 0;
  int texture_changes = 0;
};

}  // namespace ostrada
