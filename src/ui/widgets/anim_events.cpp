#include "ui/widgets/anim_events.h"

#include "platform/describe.h"

namespace ostrada {

void AnimEvents::SetState(AnimatorState value) {
  state = value;
  if (state == AnimatorState::Open || state == AnimatorState::Close)
    animator->SetInteger("open_or_close", static_cast<int>(state));
}

void AnimEvents::OpenOrClose(const std::string& message) const { func(message); }

void Describe(TypeBuilder<AnimEvents>& type) {
  type.Base<Behaviour>()
      .Property("func", &AnimEvents::func)
      .Property("State", &AnimEvents::State, &AnimEvents::SetState)
      .Method("OpenOrClose", &AnimEvents::OpenOrClose);
}
OSTRADA_REGISTER(AnimEvents);

void Describe(TypeBuilder<AnimEvents::AnimatorState>& type) {
  type.Constant("Open", AnimEvents::AnimatorState::Open).Constant("Close", AnimEvents::AnimatorState::Close);
}
OSTRADA_REGISTER(AnimEvents::AnimatorState);

}  // namespace ostrada
