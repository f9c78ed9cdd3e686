/*
 * Looks up the renderer once in Start, then in each Update logs its visibility and whether the
 * main camera has occlusion culling on.
 */
#include "streaming/debug/is_render_by_camera.h"

#include "platform/describe.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace ostrada {

void IsRenderByCamera::Start() { rend = GetComponent<Renderer>(); }

void IsRenderByCamera::Update() {
  // An object without a renderer is logged as not visible.
  Log::Error("{}", rend && rend->IsVisible() ? "red cube is Visible" : "red cube not Visible");
  // Asked for anew in each frame, and there may be none.
  const Ref<Camera> camera = Camera::Main();
  if (camera && camera->useOcclusionCulling) Log::Error("currrent occluson is using");
}

void Describe(TypeBuilder<IsRenderByCamera>& type) {
  type.About("For developers: logs in every frame whether any camera sees the renderer on its object.")
      .Base<Behaviour>();
}
OSTRADA_REGISTER(IsRenderByCamera);

}  // namespace ostrada
