/*
 * Runs the draw phase of each frame: cameras render in order, then the screen's painters draw over
 * them and the display presents. For each camera it culls the renderers, tells their listeners,
 * draws the scene with any image effects, and adds overlays. Listeners are game code that may
 * destroy or disable things, so what is kept across such calls is held by Ref and checked again
 * before use. Without a drawer, culling and the listeners still run, but nothing is drawn.
 */
#include "platform/render/pipeline/render_system.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/ext/matrix_clip_space.hpp>

#include "platform/application.h"
#include "platform/render/camera.h"
#include "platform/render/command_buffer.h"
#include "platform/render/cubemap.h"
#include "platform/render/gizmos.h"
#include "platform/render/light.h"
#include "platform/render/pipeline/effect_chain.h"
#include "platform/render/pipeline/frustum.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/singleton.h"
#include "platform/window/display.h"

namespace ostrada {
namespace {

constexpr int kDepthBits = 24;

// The shift binds tighter than the mask: with a culling mask of 4, layer 2 gives 4 >> 2 = 1 and is
// drawn, while layer 1 gives 2, whose lowest bit is 0.
bool DrawsLayer(const Camera& camera, int layer) { return camera.cullingMask >> layer & 1; }

/// Null when the camera shows no sky.
const Material* SkyOf(const Camera& camera) {
  if (camera.clearFlags != CameraClearFlags::Skybox) return nullptr;
  const Ref<Skybox> own = camera.GetComponent<Skybox>();
  // The camera's own skybox counts only while it is enabled and has a material; otherwise the one
  // from the settings is used.
  const Ref<Material>& sky =
      own && own->Enabled() && own->material ? own->material : Singleton<RenderSettings>().skybox;
  return sky && sky->GetShader() ? sky.Get() : nullptr;
}

bool KeepsColors(const Camera& camera) {
  return camera.clearFlags == CameraClearFlags::Depth || camera.clearFlags == CameraClearFlags::Nothing;
}

}  // namespace

RenderSystem::RenderSystem() : draw_phase_(Application::On(FramePhase::Draw).Subscribe([this] { DrawFrame(); })) {
  if (Application::Options().draw) drawer_.emplace();
}

void RenderSystem::Add(Renderer& renderer) {
  renderer.place_ = renderers_.size();
  renderers_.push_back(&renderer);
}

// Fills the gap with the last renderer, so that removal takes the same time in a list of any
// length. From A, B, C, D, removing B leaves A, D, C, and D's place becomes 1. The renderer must
// be in the list, since its place is used as it is.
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
    // The cameras may leave parts of the screen uncovered, or keep the colours that they find.
    GpuDevice::Current().Clear(kBlack);
  }
  Gizmos::Collect();
  for (const Ref<Camera>& camera : CamerasInOrder()) {
    // Checked just before its turn, because an earlier camera's listeners may have destroyed or
    // disabled it.
    if (camera && camera->IsActiveAndEnabled()) camera->Render();
  }
  // Cleared only after the last camera, so that each one can draw them; they hold for one frame.
  indirect_draws.clear();
  temporary_textures.FreeUnused();
  Singleton<Gizmos>().line_ends_.clear();
  if (drawer_) {
    Paint(display.Picture(), display.Picture().Surface().Area(), &PaintSource::PaintScreen);
    display.Present();
    last_frame_ = GpuDevice::Current().TakeCounts();
  }
  // Must follow all cameras, because a renderer stays visible if any one of them saw it.
  SettleVisibility();
}

std::vector<Ref<Camera>> RenderSystem::CamerasInOrder() const {
  std::vector<Ref<Camera>> ordered(cameras.begin(), cameras.end());
  std::ranges::stable_sort(ordered, {}, [](const Ref<Camera>& camera) {
    // False sorts before true, so cameras that draw into textures come first, and those on the
    // screen can show the fresh result. Within each group the lower depth goes first and the
    // higher draws over it. A depth that is not a number would break the sort.
    return std::pair(!camera->targetTexture, std::isnan(camera->depth) ? 0 : camera->depth);
  });
  return ordered;
}

void RenderSystem::Render(Camera& camera) {
  camera.Owner().Notify<CameraListener>([](CameraListener& listener) { listener.OnPreRender(); });
  // Taken after OnPreRender, so that a listener can still move the camera or change its projection
  // for this rendering.
  View view{camera.WorldToCameraMatrix(), camera.ProjectionMatrix(), invert_culling};
  const auto has_room = [&] { return !camera.Viewport().IsEmpty(); };  // Any listener may change that.
  if (has_room()) Look(camera, view);
  if (drawer_ && has_room()) DrawPicture(camera, view);
  camera.Owner().Notify<CameraListener>([](CameraListener& listener) { listener.OnPostRender(); });
  if (drawer_ && has_room()) DrawOverlays(camera, view);
}

// Renders the six faces without the camera's pre and post listeners, its image effects or its
// overlays.
void RenderSystem::Render(Camera& camera, Cubemap& cubemap) {
  const float near = camera.nearClipPlane;
  // The sides lie as far out as the near plane is away, 45 degrees each way, so each face sees 90
  // degrees and the six meet without gaps.
  const Matrix4x4 projection = glm::frustumRH_NO(-near, near, -near, near, near, camera.farClipPlane);
  for (int face = 0; face < kCubeFaces; ++face) {
    View view{Cubemap::WorldToFace(face, camera.Node().Position()), projection, true};
    Look(camera, view);
    if (drawer_) DrawScene(camera, view, cubemap.Face(face), cubemap.Face(face).Area());
  }
  // Once, after the last face, since the smaller levels are made from the finished ones.
  if (drawer_) cubemap.OnGpu().RefreshMipmaps();
}

void RenderSystem::Look(Camera& camera, View& view) {
  view.seen = Cull(camera, view);
  Announce(view.seen, camera);
}

// Only gathers and calls no listener, so the list of renderers cannot change under the loop. The
// layer is tested first, which spares the others the question for their mesh.
std::vector<Ref<Renderer>> RenderSystem::Cull(const Camera& camera, const View& view) const {
  std::vector<Ref<Renderer>> seen;
  if (camera.cullingMask == 0) return seen;
  const Frustum frustum(view.projection * view.world_to_camera);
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
    // Visibility lasts from frame to frame, so OnBecameVisible comes once, while
    // OnWillRenderObject comes for each camera that sees the object.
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
    // Takes over this frame's mark and resets it for the next. A renderer seen in frame 1 but not
    // in frame 2 is told at the end of frame 2.
    renderer->visible_ = std::exchange(renderer->seen_, false);
    if (!renderer->visible_) hidden.push_back(renderer);
    return !renderer->visible_;
  });
  // Told only after the list is settled, since a listener may render a camera, which can add to
  // that list.
  for (const Ref<Renderer>& renderer : hidden) {
    if (!renderer) continue;
    renderer->Owner().Notify<RendererListener>([](RendererListener& listener) { listener.OnBecameInvisible(); });
  }
}

void RenderSystem::DrawPicture(const Camera& camera, const View& view) {
  const Camera::TargetBuffers buffers = camera.target_buffers;
  // Takes both buffers to divert the picture; with only one set, the camera's usual target and
  // viewport are used.
  const bool diverted = buffers.color && buffers.depth;
  const Ref<RenderTexture> target = diverted ? *buffers.color : camera.Target();
  const PixelRect area = diverted ? target->Surface().Area() : camera.Viewport();

  EffectChain effects(camera);
  // Without effects the scene goes straight into the target and needs no picture in between.
  if (effects.IsEmpty()) return DrawScene(camera, view, target->SurfaceWith(diverted ? *buffers.depth : *target), area);

  TemporaryTexture picture(area.width, area.height);
  std::optional<TemporaryTexture> own_depth;
  RenderTexture& depth =
      diverted ? *buffers.depth : *own_depth.emplace(area.width, area.height, kDepthBits, RenderTextureFormat::Depth);
  const GpuSurface& surface = picture->SurfaceWith(depth);
  // The effects replace what is in the area, so colours that the camera keeps must first be copied
  // under the new scene.
  if (KeepsColors(camera)) {
    GpuDevice::Current().Copy(target->Surface(), area, surface, surface.Area());
    GpuDevice::Current().Clear(std::nullopt);
  }
  DrawScene(camera, view, surface, surface.Area());
  // Only after the scene is drawn, when the depth buffer is complete and no longer drawn into.
  if (camera.depthTextureMode == DepthTextureMode::Depth)
    effects.ShowDepth(depth, view.world_to_camera, view.projection);
  effects.Run(std::move(picture), *target, area);
}

void RenderSystem::DrawScene(const Camera& camera, const View& view, const GpuSurface& surface, const PixelRect& area) {
  const CameraBlock block = BlockOf(view);
  const DrawList list = ListOf(camera, view);
  drawer_->Begin(surface, area, block);
  if (camera.clearFlags != CameraClearFlags::Nothing) {
    // Without a colour, the clear leaves the picture in place and resets only the depth.
    GpuDevice::Current().Clear(KeepsColors(camera) ? std::nullopt : std::optional(camera.backgroundColor));
  }
  drawer_->Draw(list.Opaque(), view.invert_culling);
  if (!camera.after_opaque.empty()) {
    for (const std::shared_ptr<CommandBuffer>& commands : camera.after_opaque) commands->Run();
    // The commands may have set another target, as a blit does, so the camera's own is set again
    // for the sky and the transparent things.
    drawer_->Begin(surface, area, block);
  }
  // After the opaque things, so that the sky is shaded only where it shows.
  if (const Material* sky = SkyOf(camera)) drawer_->DrawSky(*sky);
  drawer_->Draw(list.Transparent(), view.invert_culling);
}

DrawList RenderSystem::ListOf(const Camera& camera, const View& view) const {
  const Frustum frustum(view.projection * view.world_to_camera);
  DrawList list(view.world_to_camera);
  for (const Ref<Renderer>& renderer : view.seen) {
    // Checked again, because the listeners called since the culling may have destroyed or disabled
    // it.
    if (renderer && renderer->IsActiveAndEnabled()) list.Add(*renderer);
  }
  for (const IndirectDraw& draw : indirect_draws) {
    // Indirect draws are not in the culled list, so they are tested here, with bounds that are
    // already in world space.
    if (DrawsLayer(camera, draw.layer) && frustum.MaySee(draw.bounds)) list.Add(draw);
  }
  list.Sort();
  return list;
}

CameraBlock RenderSystem::BlockOf(const View& view) const {
  const RenderSettings& settings = Singleton<RenderSettings>();
  CameraBlock block{.view = view.world_to_camera, .projection = view.projection};
  block.view_projection = block.projection * block.view;
  // The last column of the inverse view matrix is the camera's place in the world.
  block.position = glm::inverse(block.view)[3];
  block.ambient = settings.ambientLight.AsVector();
  block.light_count = std::min<int>(lights.size(), CameraBlock::kMaxLights);
  // Never more than the lights in the block: a setting of 4 with 2 lights gives 2, and a negative
  // one gives 0.
  block.pixel_light_count = std::clamp(settings.pixelLightCount, 0, block.light_count);
  for (int i = 0; i < block.light_count; ++i) {
    // Negated, so that it points from the surface towards the light; the 0 marks a direction, not
    // a place.
    block.light_directions[i] = Vector4(-lights[i]->Node().Forward(), 0);
    block.light_colors[i] = lights[i]->color.AsVector() * lights[i]->intensity;
  }
  return block;
}

void RenderSystem::DrawOverlays(Camera& camera, const View& view) {
  if (Camera::Main().Get() == &camera) DrawGizmos(camera, view);
  const Ref<RenderTexture> target = camera.Target();
  Paint(*target, camera.Viewport(),
        [&](PaintSource& source, Painter& painter) { source.PaintCamera(camera, painter); });
}

void RenderSystem::DrawGizmos(const Camera& camera, const View& view) {
  const std::vector<Vertex>& ends = Singleton<Gizmos>().line_ends_;
  if (ends.empty()) return;
  std::vector<std::uint32_t> indices(ends.size());
  // The vertices already stand in line order, two to a line, so the indices just count: two lines
  // give 0, 1, 2, 3.
  std::iota(indices.begin(), indices.end(), 0);
  drawer_->Begin(camera.Target().Surface(), camera.Viewport(), BlockOf(view));
  drawer_->LoadFlat(ends, indices);
  drawer_->DrawFlat(Primitive::Lines, {0, static_cast<std::uint32_t>(indices.size())}, nullptr);
}

void RenderSystem::Paint(RenderTexture& target, const PixelRect& area,
                         const std::function<void(PaintSource&, Painter&)>& paint) {
  Painter painter(area);
  // Counts by index, because a source may add another while it paints, which would invalidate an
  // iterator.
  for (std::size_t i = 0; i < paint_sources.size(); ++i) {
    // Each source starts unclipped, whatever clip the one before it left behind.
    painter.SetClip(std::nullopt);
    Guard([&] { paint(*paint_sources[i], painter); });
  }
  painter.Finish(*drawer_, target);
}

}  // namespace ostrada
