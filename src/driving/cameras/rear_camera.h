#pragma once

#include "platform/scene.h"

namespace ostrada {

class Camera;
class RenderTexture;

/// A rear-view mirror: the camera beside it draws into a small texture, which the mesh on the parent node shows, and
/// with it everything that shares that mesh's material.
class RearCamera : public Behaviour {
 public:
  void Start() override;
  void OnDestroy() override;

 private:
  Ref<Camera> m_camera;
  Ref<RenderTexture> rt;
};

}  // namespace ostrada
