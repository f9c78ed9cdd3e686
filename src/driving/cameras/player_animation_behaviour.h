#pragma once

#include "platform/animator.h"

namespace ostrada {

/// Has the animator beside it keep the driver's hands on two nodes, such as the grips of the steering wheel.
class PlayerAnimationBehaviour : public Behaviour, public AnimatorIKListener {
 public:
  Ref<Transform> left_Hand, right_Hand;  ///< A hand without one is left to the animation.

  // Scenes may set these; nothing reads them.
  float Position = 0;
  Ref<Object> _animation;

  void Awake() override { _animator = GetComponent<Animator>(); }
  void OnAnimatorIK() override;

 private:
  void Reach(IKGoal hand, const Ref<Transform>& target);

  Ref<Animator> _animator;
};

}  // namespace ostrada
