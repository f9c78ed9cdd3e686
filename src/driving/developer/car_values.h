#pragma once

#include <vector>

#include "platform/animation_curve.h"
#include "platform/scene.h"

// Components that only hold values while a developer tries something out on a car.

namespace ostrada {

/// The scripts read and write these; they reach no wheel.
class CarWheelCollider : public Behaviour {
 public:
  /// A record of a trial that kept a thousand of them at hand.
  struct Test {
    float dd = 0;
    int cc = 0;
  };

  float motor = 0, brake = 0, steer = 0;

  void Awake() override { m_list.assign(kTrialRecords, Test()); }

 private:
  static constexpr std::size_t kTrialRecords = 1000;

  std::vector<Test> m_list;
};

class CarAnimationCurve : public Behaviour {
 public:
  AnimationCurve m_curve;
};

}  // namespace ostrada
