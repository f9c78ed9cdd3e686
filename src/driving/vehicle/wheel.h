#pragma once

#include "platform/physics/wheel_collider.h"

namespace ostrada {

/// Spins and steers the wheel model that it sits on after a physics wheel, in every physics step.
class Wheel : public Behaviour {
 public:
  Ref<WheelCollider> wheelCollider;
  float speed = 0;  ///< The degrees it has spun so far.

  void FixedUpdate() override;
};

}  // namespace ostrada
