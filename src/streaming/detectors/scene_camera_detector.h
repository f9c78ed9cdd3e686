#pragma once

#include <cstdint>

#include "platform/scene.h"

namespace ostrada {

class Camera;

/// Detects what the camera on its own object sees. Its members mean what those of `IDetector` do. Without a camera, and
/// before its first frame, it detects nothing.
class SceneCameraDetector : public Behaviour {
 public:
  void Start() override;

  bool UseCameraCulling() const { return true; }
  bool IsDetected(const Bounds& bounds) const;
  std::int32_t GetDetectedCode(float x, float y, float z, bool ignoreY) const;

 protected:
  virtual std::int32_t CalculateCullCode(Vector4 position, const Matrix4x4& matrix) const;

  Ref<Camera> m_Camera;
};

/// Scenes may carry it and set its margins; it has no behaviour.
class SceneCameraExDetector : public Behaviour {
 public:
  float horizontalExtDis = 0, topExtDis = 0, bottomExtDis = 0;
};

}  // namespace ostrada
