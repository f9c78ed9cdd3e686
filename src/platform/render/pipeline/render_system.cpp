#include "platform/render/pipeline/render_system.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/application.h"
#include "platform/render/camera.h"
#include "platform/render/gizmos.h"
#include "platform/render/light.h"
#include "platform/render/pipeline/frustum.h"
#include "platform/render/renderer.h"
#include "platform/singleton.h"
#include "platform/window/display.h"

namespace ostrada {
namespace {

bool DrawsLayer(const Camera& camera, int layer) { return camera.cullingMask >> layer & 1; }

}  // namespace

RenderSystem::RenderSystem() : draw_phase_(Application::On(FramePhase::Draw).Subscribe([this] { DrawFrame(); })) {
  if (Application::Options().draw) drawer_.emplace();
}

void RenderSystem::Add(Renderer& renderer) {
  renderer.place_ = renderers_.size();
  renderers_.push_back(&renderer);
}

void RenderSystem::Remove(Renderer& renderer) {
  renderers_[renderer.place_] = renderers_.back();
  renderers_.back()->place_ = renderer.place_;
  renderers_.pop_back();
}

void RenderSystem::DrawFrame() {
  Display& display = Singleton<Display>();
  if (drawer_) {
    const GpuSurface& screen = display.Picture().Surface();
    GpuDevice::Current().SetTarget(screen, screen.Area());
    GpuDevice::Current().Clear(kBlack);
  }
  Gizmos::Collect();
  for (const Ref<Camera>& camera : CamerasInOrder()) {
    if (camera && camera->IsActiveAndEnabled()) camera->Render();
  }
  indirect_draws.clear();
  Singleton<Gizmos>().line_ends_.clear();
  if (drawer_) {
    Paint(display.Picture(), display.Picture().Surface().Area(), &PaintSource::PaintScreen);
    display.Present();
    last_frame_ = GpuDevice::Current().TakeCounts();
  }
  SettleVisibility();
}

std::vector<Ref<Camera>> RenderSystem::CamerasInOrder() const {
  std::vector<Ref<Camera>> ordered(cameras.begin(), cameras.end());
  std::ranges::stable_sort(ordered, {}, [](const Ref<Camera>& camera) {
    return std::pair(!camera->targetTexture, std::isnan(camera->depth) ? 0 : camera->depth);
  });
  return ordered;
}

void RenderSystem::Render(Camera& camera) {
  camera.Owner().Notify<CameraListener>([](CameraListener& listener) { listener.OnPreRender(); });
  const std::vector<Ref<Renderer>> seen = Cull(camera);
  Announce(seen, camera);
  if (drawer_ && !camera.Viewport().IsEmpty()) {
    const Ref<RenderTexture> target = camera.Target();
    DrawScene(camera, seen);
    if (Camera::Main().Get() == &camera) DrawGizmos();
    Paint(*target, camera.Viewport(),
          [&](PaintSource& source, Painter& painter) { source.PaintCamera(camera, painter); });
  }
  camera.Owner().Notify<CameraListener>([](CameraListener& listener) { listener.OnPostRender(); });
}

std::vector<Ref<Renderer>> RenderSystem::Cull(const Camera& camera) const {
  std::vector<Ref<Renderer>> seen;
  if (camera.cullingMask == 0 || camera.Viewport().IsEmpty()) return seen;
  const Frustum frustum(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
  for (Renderer* renderer : renderers_) {
    const Mesh* mesh = DrawsLayer(camera, renderer->Owner().Layer()) ? renderer->CurrentMesh() : nullptr;
    if (mesh && frustum.MaySee(mesh->LocalBounds().Transformed(renderer->Node().LocalToWorld()))) {
      seen.emplace_back(renderer);
    }
  }
  return seen;
}

void RenderSystem::Announce(const std::vector<Ref<Renderer>>& seen, Camera& camera) {
  for (const Ref<Renderer>& renderer : seen) {
    if (!renderer || !renderer->IsActiveAndEnabled()) continue;
    const GameObject& object = renderer->Owner();
    renderer->seen_ = true;
    if (!std::exchange(renderer->visible_, true)) {
      visible_.push_back(renderer);
      object.Notify<RendererListener>([](RendererListener& listener) { listener.OnBecameVisible(); });
    }
    object.Notify<RendererListener>([&](RendererListener& listener) { listener.OnWillRenderObject(camera); });
  }
}

void RenderSystem::SettleVisibility() {
  std::vector<Ref<Renderer>> hidden;
  std::erase_if(visible_, [&](const Ref<Renderer>& renderer) {
    if (!renderer) return true;
    renderer->visible_ = std::exchange(renderer->seen_, false);
    if (!renderer->visible_) hidden.push_back(renderer);
    return !renderer->visible_;
  });
  for (const Ref<Renderer>& renderer : hidden) {
    if (!renderer) continue;
    renderer->Owner().Notify<RendererListener>([](RendererListener& listener) { listener.OnBecameInvisible(); });
  }
}

void RenderSystem::DrawScene(const Camera& camera, const std::vector<Ref<Renderer>>& seen) {
  const CameraBlock block = BlockOf(camera);
  const Frustum frustum(block.view_projection);
  DrawList list(block.view);
  for (const Ref<Renderer>& renderer : seen) {
    if (renderer && renderer->IsActiveAndEnabled()) list.Add(*renderer);
  }
  for (const IndirectDraw& draw : indirect_draws) {
    if (DrawsLayer(camera, draw.layer) && frustum.MaySee(draw.bounds)) list.Add(draw);
  }
  list.Sort();

  drawer_->Begin(camera.Target(), camera.Viewport(), block);
  if (camera.clearFlags != CameraClearFlags::Nothing) {
    const bool keeps_colors = camera.clearFlags == CameraClearFlags::Depth;
    GpuDevice::Current().Clear(keeps_colors ? std::nullopt : std::optional(camera.backgroundColor));
  }
  drawer_->Draw(list.Opaque(), invert_culling);
  drawer_->Draw(list.Transparent(), invert_culling);
}

CameraBlock RenderSystem::BlockOf(const Camera& camera) const {
  CameraBlock block{.view = camera.WorldToCameraMatrix(), .projection = camera.ProjectionMatrix()};
  block.view_projection = block.projection * block.view;
  block.position = glm::inverse(block.view)[3];
  block.ambient = Singleton<RenderSettings>().ambientLight.AsVector();
  block.light_count = std::min<int>(lights.size(), CameraBlock::kMaxLights);
  for (int i = 0; i < block.light_count; ++i) {
    block.light_directions[i] = Vector4(-lights[i]->Node().Forward(), 0);
    block.light_colors[i] = lights[i]->color.AsVector() * lights[i]->intensity;
  }
  return block;
}

void RenderSystem::DrawGizmos() {
  const std::vector<Vertex>& ends = Singleton<Gizmos>().line_ends_;
  if (ends.empty()) return;
  std::vector<std::uint32_t> indices(ends.size());
  std::iota(indices.begin(), indices.end(), 0);
  drawer_->LoadFlat(ends, indices);
  drawer_->DrawFlat(Primitive::Lines, {0, static_cast<std::uint32_t>(indices.size())}, nullptr);
}

void RenderSystem::Paint(RenderTexture& target, const PixelRect& area,
                         const std::function<void(PaintSource&, Painter&)>& paint) {
  Painter painter(area);
  for (std::size_t i = 0; i < paint_sources.size(); ++i) {
    painter.SetClip(std::nullopt);
    Guard([&] { paint(*paint_sources[i], painter); });
  }
  painter.Finish(*drawer_, target);
}

}  // namespace ostrada
