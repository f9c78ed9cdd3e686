/*
 * Connects a camera to a mirror surface through a render texture made in `Start` and taken apart
 * in `OnDestroy`.
 */
#include "driving/cameras/rear_camera.h"

#include "platform/describe.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace ostrada {
namespace {

constexpr int kMirrorPixels = 128;
constexpr int kDepthBits = 16;

}  // namespace

void RearCamera::Start() {
  m_camera = Owner().RequireComponent<Camera>();
  rt = Make<RenderTexture>(kMirrorPixels, kMirrorPixels, kDepthBits);
  m_camera->targetTexture = rt;

  // A missing parent gives null here, so the check below covers it as well as a missing renderer.
  const Ref<MeshRenderer> glass = Node().Parent() ? Node().Parent()->GetComponent<MeshRenderer>() : nullptr;
  if (!glass || !glass->SharedMaterial())
    throw Error("{} needs a parent with a MeshRenderer and a material", ToString());
  glass->SharedMaterial()->SetTexture("_MainTex", rt);
}

void RearCamera::OnDestroy() {
  // Detached before the texture is destroyed, so the camera does not keep a dead target; the
  // camera itself may already be gone.
  if (m_camera) m_camera->targetTexture = nullptr;
  Destroy(rt);  // The shared material would keep it otherwise.
}

void Describe(TypeBuilder<RearCamera>& type) {
  type.About(
          "A rear-view mirror: the camera beside it draws into a small texture, which the mesh on the parent node shows.")
      .Base<Behaviour>();
}
OSTRADA_REGISTER(RearCamera);

}  // namespace ostrada
