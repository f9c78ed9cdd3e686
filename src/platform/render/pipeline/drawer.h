#pragma once

#include <map>
#include <span>

#include "platform/render/gpu/gpu_device.h"
#include "platform/render/pipeline/draw_list.h"
#include "platform/render/pipeline/shader_interface.h"

namespace ostrada {

/// Turns materials and meshes into the device's draw calls. The render system owns it, in a run that draws.
class Drawer {
 public:
  Drawer();

  /// Sets where the draws that follow go, and how they are seen. `target` must last as long as they do.
  void Begin(const GpuSurface& target, const PixelRect& viewport, const CameraBlock& camera);

  /// With `invert_culling`, triangles show their other side.
  void Draw(std::span<const DrawItem> items, bool invert_culling);

  /// Draws one triangle over the whole viewport, with its corners in clip space.
  void DrawSky(const Material& material);

  // Unlit, tinted by the vertices and blended over all that is there: load the geometry, then draw parts of it.
  void LoadFlat(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices);
  void DrawFlat(Primitive primitive, const SubMesh& part, const Ref<Texture>& texture);

  /// As `Graphics::Blit`.
  void Blit(Texture& source, RenderTexture& target, const Material* material, int pass);

 private:
  /// Where a draw's values come from.
  struct Sources {
    const Material& material;
    const ShaderValues* own = nullptr;
    const Matrix4x4* placement = nullptr;

    template <class T>
    const T* Find(PropertyId id) const;
  };

  void Draw(const DrawItem& item);
  void Cover(const Sources& sources, int pass);

  /// Readies the device for one pass; false when that cannot be drawn.
  bool Prepare(const Sources& sources, int pass);
  bool Feed(GpuProgram& program, GpuProgram::Input& input, PropertyId id, const Sources& sources);
  const GpuTexture& TextureFor(PropertyId id, GpuShape shape, const Sources& sources);
  const GpuTexture& PlainTexture(Color32 color, GpuShape shape);

  GpuDevice& device_;
  const GpuSurface* target_ = nullptr;
  GpuBuffer camera_block_;
  GpuGeometry flat_geometry_, covering_triangle_;
  Ref<Material> flat_material_, copy_material_;
  std::map<std::pair<std::uint32_t, GpuShape>, GpuTexture> plain_textures_;  ///< One pixel each, by its colour.
};

}  // namespace ostrada
