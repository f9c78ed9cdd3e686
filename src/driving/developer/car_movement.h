#pragma once

#include <vector>

#include "platform/scene.h"

namespace ostrada {

class MeshRenderer;
class WheelCollider;

/// For developers: drives the rigid body beside it from the keyboard, on the wheels below its second child, of which
/// the first two steer. "Fire1" brakes while neither axis is in use.
class CarMovement : public Behaviour {
 public:
  float maxDigree = 30;  ///< The steer angle at full lock.

  // Scenes may set these; nothing reads them.
  std::vector<Ref<MeshRenderer>> meshRenderers;
  float maxSpeed = 120;

  void Start() override;
  void LateUpdate() override;

 private:
  static constexpr float MaxMotorTorque = 500;

  void Steer(float degrees);
  void Drive(float torque);
  void Brake(bool on);

  std::vector<Ref<WheelCollider>> wheelColliders;
};

}  // namespace ostrada
