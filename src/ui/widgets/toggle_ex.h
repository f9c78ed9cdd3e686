#pragma once

#include "platform/ui/controls/button.h"
#include "platform/ui/text/text.h"

namespace ostrada {

/// Beside a toggle: restyles its label, and shows a background, while it is on.
class ToggleEx : public Behaviour {
 public:
  Ref<Text> text_name;
  Ref<Graphic> bg;
  Color normal_color = kWhite, press_color = kWhite;
  Color normarl_outline_color = kBlack, press_outline_color = kBlack;

  /// `call` hears of the toggle's changes until the result is given to `RemoveListener`, or ends.
  Subscription AddListener(std::function<void(bool)> call) const;
  static void RemoveListener(Subscription& listener) { listener = {}; }

  void Start() override;

 private:
  Ref<Toggle> toggle() const { return Owner().RequireComponent<Toggle>(); }
  void Restyle(bool on) const;

  Subscription changes_;
};

}  // namespace ostrada
