#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/event.h"
#include "platform/render/pipeline/drawer.h"

namespace ostrada {

class Camera;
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

  RenderSystem();

  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);

  /// Listeners may call it again for other cameras.
  void Render(Camera& camera);

  /// Null in a run that draws nothing.
  Drawer* GetDrawer() { return drawer_ ? &*drawer_ : nullptr; }
  DrawCounts LastFrame() const { return last_frame_; }

 private:
  void DrawFrame();
  std::vector<Ref<Camera>> CamerasInOrder() const;
  std::vector<Ref<Renderer>> Cull(const Camera& camera) const;
  void Announce(const std::vector<Ref<Renderer>>& seen, Camera& camera);
  void SettleVisibility();

  void DrawScene(const Camera& camera, const std::vector<Ref<Renderer>>& seen);
  CameraBlock BlockOf(const Camera& camera) const;
  void DrawGizmos();
  void Paint(RenderTexture& target, const PixelRect& area, const std::function<void(PaintSource&, Painter&)>& paint);

  std::vector<Renderer*> renderers_;
  std::vector<Ref<Renderer>> visible_;
  std::optional<Drawer> drawer_;
  DrawCounts last_frame_;
  Subscription draw_phase_;
};

}  // namespace ostrada
