/*
 * Sets inverse kinematics goals for the two hands whenever `OnAnimatorIK` is called. The animator
 * comes from `Awake`, the targets from the scene, and their positions are read afresh each time,
 * so the hands follow moving nodes.
 */
#include "driving/cameras/player_animation_behaviour.h"

#include "platform/describe.h"

namespace ostrada {

void PlayerAnimationBehaviour::OnAnimatorIK() {
  Reach(IKGoal::LeftHand, left_Hand);
  Reach(IKGoal::RightHand, right_Hand);
}

void PlayerAnimationBehaviour::Reach(IKGoal hand, const Ref<Transform>& target) {
  // Each hand is checked by itself, so one can reach while the other has no target.
  if (!_animator || !target) return;
  _animator->SetIKPosition(hand, target->Position());
  // Full weight puts the goal entirely above the animated pose.
  _animator->SetIKPositionWeight(hand, 1);
}

void Describe(TypeBuilder<PlayerAnimationBehaviour>& type) {
  type.About(
          "Has the Animator beside it keep the driver's hands on two nodes, such as the grips of the steering wheel.")
      .Base<Behaviour>()
      .Field("left_Hand", &PlayerAnimationBehaviour::left_Hand)
      .Note("Without it, like right_Hand, that hand is left to the animation.")
      .Field("right_Hand", &PlayerAnimationBehaviour::right_Hand)
      .Field("Position", &PlayerAnimationBehaviour::Position)
      .Note("Scenes may set it, like _animation; nothing reads them.")
      .Field("_animation", &PlayerAnimationBehaviour::_animation);
}
OSTRADA_REGISTER(PlayerAnimationBehaviour);

}  // namespace ostrada
