/*
 * Switches the UI camera's object off and brings it back after a time. HideListener starts the
 * count and Update advances it, while SetHidden changes the flag, the camera and the button
 * together so that they agree.
 */
#include "ui/widgets/hide_panel.h"

#include "platform/application.h"
#include "platform/describe.h"
#include "platform/time.h"
#include "ui/stack/ui_manager.h"

namespace ostrada {
namespace {

constexpr float kSecondsHidden = 20;

}  // namespace

void HidePanel::HideListener() {
  // A further call while the UI is hidden starts the twenty seconds anew.
  delay = 0;
  SetHidden(true);
}

void HidePanel::Update() {
  if (!IsHide) return;
  delay += Time::Delta();
  if (delay >= kSecondsHidden) SetHidden(false);
}

void HidePanel::OnDestroy() {
  // Without this the camera would stay off, since no Update is left to end the count. When the
  // application quits there is no UI to bring back.
  if (IsHide && !Application::IsQuitting()) SetHidden(false);
}

void HidePanel::SetHidden(bool hidden) {
  IsHide = hidden;
  if (const Ref<UIManager> manager = UIManager::Instance()) manager->UICamera()->Owner().SetActive(!hidden);
  if (hideBtn) hideBtn->Owner().SetActive(!hidden);
}

void Describe(TypeBuilder<HidePanel>& type) {
  type.About("Turns the UI camera off for twenty seconds at a button's press, so that the player has a clear view.")
      .Base<Behaviour>()
      .Field("hideBtn", &HidePanel::hideBtn)
      .Note("Hidden with the UI, and shown again with it.")
      .Method("HideListener", &HidePanel::HideListener)
      .Note("Hides the UI for {} seconds; it comes back sooner when the component is destroyed.", kSecondsHidden);
}
OSTRADA_REGISTER(HidePanel);

}  // namespace ostrada
