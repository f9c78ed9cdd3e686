#pragma once

#include <optional>

#include "platform/animation_curve.h"
#include "platform/scene.h"

namespace ostrada {

/// A curve over a vehicle's speed, by which scripts shape its sound.
class AudioSourceTest : public Behaviour {
 public:
  static constexpr float kTopSpeed = 120;

  std::optional<AnimationCurve> m_animationCurve = AnimationCurve::Constant(0, kTopSpeed, 1);

  float Evaluate(float speed) const { return m_animationCurve ? m_animationCurve->Evaluate(speed) : 1; }
};

}  // namespace ostrada
