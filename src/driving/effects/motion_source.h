#pragma once

#include "platform/render/camera.h"
#include "platform/render/material.h"

namespace ostrada {

class Rigidbody;

/// What a motion blur follows: the car's speed, and how the camera's view has changed since the last blur.
class MotionSource {
 public:
  /// Takes the camera of `object`, and asks it for its depth texture.
  void UseCameraOf(const GameObject& object);

  /// Unless one is held already, takes the body of the first object tagged "car".
  void FindCar();

  bool IsReady() const { return m_camera && m_rigidbody; }

  // Only while it is ready.
  float CarSpeed() const;
  void Feed(Material& material, float blur_size);

 private:
  Matrix4x4 previousViewProjectionMatrix{0};
  Ref<Camera> m_camera;
  Ref<Rigidbody> m_rigidbody;
};

}  // namespace ostrada
