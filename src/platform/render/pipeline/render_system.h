#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/event.h"
#include "platform/render/pipeline/drawer.h"
#include "platform/render/temporary_texture.h"

namespace ostrada {

class Camera;
class Cubemap;
class Light;

/// The singleton that draws each frame. In a run that draws nothing it still finds what the cameras see and tells the
/// listeners. The application makes it right after the `Display`, so it outlasts all that registers with it.
class RenderSystem {
 public:
  // Those that are enabled, in that order. Each enters and leaves by itself.
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<PaintSource*> paint_sources;

  std::vector<IndirectDraw> indirect_draws;  ///< Of this frame.
  bool invert_culling = false;
  TexturePool temporary_textures;

  RenderSystem();

  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);

  /// Listeners may call it again for other cameras.
  void Render(Camera& camera);
  void Render(Camera& camera, Cubemap& cubemap);

  /// Null in a run that draws nothing.
  Drawer* GetDrawer() { return drawer_ ? &*drawer_ : nullptr; }
  DrawCounts LastFrame() const { return last_frame_; }

 private:
  /// One look that a camera takes at the scene.
  struct View {
    Matrix4x4 world_to_camera, projection;
    bool invert_culling = false;
    std::vector<Ref<Renderer>> seen;
  };

  void DrawFrame();
  std::vector<Ref<Camera>> CamerasInOrder() const;
  void Look(Camera& camera, View& view);
  std::vector<Ref<Renderer>> Cull(const Camera& camera, const View& view) const;
  void Announce(const std::vector<Ref<Renderer>>& seen, Camera& camera);
  void SettleVisibility();

  void DrawPicture(const Camera& camera, const View& view);
  void DrawScene(const Camera& camera, const View& view, const GpuSurface& surface, const PixelRect& area);
  DrawList ListOf(const Camera& camera, const View& view) const;
  CameraBlock BlockOf(const View& view) const;
  void DrawOverlays(Camera& camera, const View& view);
  void DrawGizmos(const Camera& camera, const View& view);
  void Paint(RenderTexture& target, const PixelRect& area, const std::function<void(PaintSource&, Painter&)>& paint);

  std::vector<Renderer*> renderers_;
  std::vector<Ref<Renderer>> visible_;
  std::optional<Drawer> drawer_;
  DrawCounts last_frame_;
  Subscription draw_phase_;
};

}  // namespace ostrada
