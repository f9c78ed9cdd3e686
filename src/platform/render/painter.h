#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/object.h"
#include "platform/render/render_types.h"

namespace ostrada {

class Camera;
class Drawer;
class RenderTexture;
class Texture;

/// Lays textured, tinted, alpha-blended triangles over what has been drawn, each over those before it. Positions are in
/// pixels from the lower left corner of the area being painted. Calls in a row with the same texture and clip rectangle
/// become one draw call. The renderer lends one to a `PaintSource` for the length of a call.
class Painter {
 public:
  struct Point {
    Vector2 position{0};
    Vector2 uv{0};
    Color32 color;  ///< Multiplies the texture.
  };

  /// Of the area being painted: the screen, or a camera's viewport.
  Vector2 Size() const { return Vector2(area_.width, area_.height); }

  /// What is drawn from now on shows only inside `clip`, or everywhere without one.
  void SetClip(const std::optional<Rect>& clip);

  /// Three of `indices` into `points` make a triangle, in either winding. No texture counts as a white one. The texture
  /// is read when the painting ends, so a glyph atlas may still gain glyphs until then.
  void DrawTriangles(std::span<const Point> points, std::span<const std::uint32_t> indices,
                     const Ref<Texture>& texture);

 private:
  friend class RenderSystem;

  struct Batch {
    Ref<Texture> texture;
    PixelRect clip;
    SubMesh part;
  };

  explicit Painter(const PixelRect& area) : area_(area), clip_(area) {}

  void Finish(Drawer& drawer, RenderTexture& target) const;

  PixelRect area_, clip_;  ///< In pixels of the target.
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Batch> batches_;
};

/// Something that paints in two dimensions, such as the UI's canvases. `Graphics::AddPaintSource` has it asked in every
/// frame, though never in a run that draws nothing.
class PaintSource {
 public:
  /// Whenever a camera has drawn its scene, into that camera's viewport; deeper cameras draw over it.
  virtual void PaintCamera(Camera& camera, Painter& painter) = 0;

  /// After the last camera, over the whole screen.
  virtual void PaintScreen(Painter& painter) = 0;

 protected:
  ~PaintSource() = default;
};

}  // namespace ostrada
