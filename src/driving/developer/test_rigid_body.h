#pragma once

#include <vector>

#include "platform/scene.h"

namespace ostrada {

class WheelCollider;

/// For developers: holds fixed torques on some wheels, under a slight damping that is drawn anew in every frame.
class TestRigidBody : public Behaviour {
 public:
  Vector3 vec{0};  ///< The centre of mass for the rigid body beside it.
  std::vector<Ref<WheelCollider>> motor;
  float m_fmotor = 1;
  float m_brake = 0;

  void Start() override;
  void Update() override;
};

}  // namespace ostrada
