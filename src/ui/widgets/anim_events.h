#pragma once

#include <string>

#include "platform/animator.h"
#include "platform/script_reference.h"

namespace ostrada {

/// Lets a script open and close an animated view, and hear of the animations' events.
class AnimEvents : public Behaviour {
 public:
  enum class AnimatorState { Open = 0, Close = 1 };

  ScriptFunction func;

  void Awake() override { animator = GetComponent<Animator>(); }
  void OnDestroy() override { func = nullptr; }

  AnimatorState State() const { return state; }
  void SetState(AnimatorState value);

  /// What the animations' events call.
  void OpenOrClose(const std::string& message) const;

 private:
  Ref<Animator> animator;
  AnimatorState state = AnimatorState::Open;
};

}  // namespace ostrada
