#pragma once

#include "platform/animation_curve.h"
#include "platform/scene.h"

// Components that only hold values while a developer tries something out on a car.

namespace ostrada {

/// The scripts read and write these; they reach no wheel.
class CarWheelCollider : public Behaviour {
 public:
  float motor = 0, brake = 0, steer = 0;
};

class CarAnimationCurve : public Behaviour {
 public:
  AnimationCurve m_curve;
};

}  // namespace ostrada
