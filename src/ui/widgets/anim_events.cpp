/*
 * Connects an animator and a script in both directions. Setting the state writes an integer that
 * the animator's transitions can test; events in the animations call OpenOrClose, which passes
 * their text to the script's func.
 */
#include "ui/widgets/anim_events.h"

#include "platform/describe.h"

namespace ostrada {

void AnimEvents::SetState(AnimatorState value) {
  // Any value is stored and read back, but only the two named ones reach the animator. The old
  // value is not compared: the member starts as Open without the animator being told, so setting
  // Open first still writes 0.
  state = value;
  if (state == AnimatorState::Open || state == AnimatorState::Close)
    animator->SetInteger("open_or_close", static_cast<int>(state));
}

void AnimEvents::OpenOrClose(const std::string& message) const { func(message); }

void Describe(TypeBuilder<AnimEvents>& type) {
  type.About("Lets a script open and close an animated view, and hear of the animations' events.")
      .Base<Behaviour>()
      .Property("func", &AnimEvents::func)
      .Parameters("message")
      .Note("Called with the text of each animation event; cleared when the component is destroyed.")
      .Property("State", &AnimEvents::State, &AnimEvents::SetState)
      .Note("Open or Close sets the animator's integer \"open_or_close\" to 0 or 1; without an Animator it raises.")
      .Method("OpenOrClose", &AnimEvents::OpenOrClose)
      .Parameters("message")
      .Note("What the animations' events call: it calls func with the message.");
}
OSTRADA_REGISTER(AnimEvents);

// These numbers go to the animator unchanged, so its conditions have to be adapted if they are
// renumbered.
void Describe(TypeBuilder<AnimEvents::AnimatorState>& type) {
  type.About("The two states that AnimEvents.State drives an animator to.")
      .Constant("Open", AnimEvents::AnimatorState::Open)
      .Constant("Close", AnimEvents::AnimatorState::Close);
}
OSTRADA_REGISTER(AnimEvents::AnimatorState);

}  // namespace ostrada
