#pragma once

#include <memory>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/painter.h"
#include "platform/render/render_texture.h"

namespace ostrada {

/// Many copies of part of a mesh in one draw call.
struct IndirectDraw {
  Ref<Mesh> mesh;
  Ref<Material> material;
  std::shared_ptr<GraphicsBuffer> arguments;  ///< Starts with `IndirectArguments`.
  Bounds bounds;                              ///< In the world. Cameras that do not see it skip the draw.
  ShaderValues values;                        ///< They hold over the material's, for this draw alone.
  int layer = 0;
};

/// Drawing that does not come from a `Renderer`. Main thread.
struct Graphics {
  static constexpr int kAllPasses = -1;

  /// Has every camera make the draw in this frame.
  static void DrawIndirect(IndirectDraw draw);

  /// Covers `target`, or the screen when that is null, with `source` now. A material draws it with one or all of its
  /// passes and gets it as "_MainTex"; without one it is copied.
  static void Blit(Texture& source, const Ref<RenderTexture>& target, const Ref<Material>& material = nullptr,
                   int pass = kAllPasses);

  /// While set, triangles show their other side, as a camera that sees a mirror image needs.
  static void SetInvertCulling(bool invert);

  /// Sources paint in the order they were added. One must be removed before it ends.
  static void AddPaintSource(PaintSource& source);
  static void RemovePaintSource(PaintSource& source);

  /// What the last frame took. All zero in a run that draws nothing.
  static DrawCounts LastFrame();
};

}  // namespace ostrada
