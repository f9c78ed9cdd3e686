/*
 * Mirrors a toggle's state in its label and background, with Start subscribing Restyle through the
 * same AddListener that other code may use.
 */
#include "ui/widgets/toggle_ex.h"

#include "platform/describe.h"

namespace ostrada {

Subscription ToggleEx::AddListener(std::function<void(bool)> call) const {
  return toggle()->onValueChanged.Subscribe(std::move(call));
}

void ToggleEx::Start() {
  // Kept in a member, because the listening ends with its Subscription.
  changes_ = AddListener([this](bool on) { Restyle(on); });
  // The event reports changes, so the state that the toggle starts with is applied here.
  Restyle(toggle()->IsOn());
}

void ToggleEx::Restyle(bool on) const {
  if (bg) bg->Owner().SetActive(on);
  if (!text_name) return;
  text_name->color = on ? press_color : normal_color;
  // An outline is optional: a label without one changes just its colour.
  if (const Ref<Outline> outline = text_name->GetComponent<Outline>()) {
    outline->effectColor = on ? press_outline_color : normarl_outline_color;
  }
}

void Describe(TypeBuilder<ToggleEx>& type) {
  type.About("Beside a toggle: restyles its label, and shows a background, while it is on.")
      .Base<Behaviour>()
      .Field("text_name", &ToggleEx::text_name)
      .Field("bg", &ToggleEx::bg)
      .Note("Active exactly while the toggle is on.")
      .Field("normal_color", &ToggleEx::normal_color)
      .Field("press_color", &ToggleEx::press_color)
      .Note("The label's colour while the toggle is on.")
      .Field("normarl_outline_color", &ToggleEx::normarl_outline_color)
      .Field("press_outline_color", &ToggleEx::press_outline_color);
}
OSTRADA_REGISTER(ToggleEx);

}  // namespace ostrada
