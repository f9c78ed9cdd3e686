#pragma once

#include "platform/ui/controls/button.h"

namespace ostrada {

/// Turns the UI camera off for twenty seconds, so that the player has a clear view. The camera also comes back when the
/// panel is destroyed before then.
class HidePanel : public Behaviour {
 public:
  Ref<Button> hideBtn;

  /// For the button's handler.
  void HideListener();

  void Update() override;
  void OnDestroy() override;

 private:
  void SetHidden(bool hidden);

  float delay = 0;  ///< Seconds since it hid the UI.
  bool IsHide = false;
};

}  // namespace ostrada
