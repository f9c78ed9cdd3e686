#include "driving/cameras/player_animation_behaviour.h"

#include "platform/describe.h"

namespace ostrada {

void PlayerAnimationBehaviour::OnAnimatorIK() {
  Reach(IKGoal::LeftHand, left_Hand);
  Reach(IKGoal::RightHand, right_Hand);
}

void PlayerAnimationBehaviour::Reach(IKGoal hand, const Ref<Transform>& target) {
  if (!_animator || !target) return;
  _animator->SetIKPosition(hand, target->Position());
  _animator->SetIKPositionWeight(hand, 1);
}

void Describe(TypeBuilder<PlayerAnimationBehaviour>& type) {
  type.Base<Behaviour>()
      .Field("left_Hand", &PlayerAnimationBehaviour::left_Hand)
      .Field("right_Hand", &PlayerAnimationBehaviour::right_Hand)
      .Field("Position", &PlayerAnimationBehaviour::Position)
      .Field("_animation", &PlayerAnimationBehaviour::_animation);
}
OSTRADA_REGISTER(PlayerAnimationBehaviour);

}  // namespace ostrada
