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
  delay = 0;
  SetHidden(true);
}

void HidePanel::Update() {
  if (!IsHide) return;
  delay += Time::Delta();
  if (delay >= kSecondsHidden) SetHidden(false);
}

void HidePanel::OnDestroy() {
  if (IsHide && !Application::IsQuitting()) SetHidden(false);
}

void HidePanel::SetHidden(bool hidden) {
  IsHide = hidden;
  if (const Ref<UIManager> manager = UIManager::Instance()) manager->UICamera()->Owner().SetActive(!hidden);
  if (hideBtn) hideBtn->Owner().SetActive(!hidden);
}

void Describe(TypeBuilder<HidePanel>& type) {
  type.Base<Behaviour>().Field("hideBtn", &HidePanel::hideBtn).Method("HideListener", &HidePanel::HideListener);
}
OSTRADA_REGISTER(HidePanel);

}  // namespace ostrada
