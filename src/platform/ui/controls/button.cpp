#include "platform/ui/controls/button.h"

#include "platform/describe.h"
#include "platform/ui/graphic.h"

namespace ostrada {

void Selectable::SetInteractable(bool interactable) {
  if (std::exchange(interactable_, interactable) != interactable) SetPressed(false);
}

void Selectable::OnEnable() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  SetPressed(false);
}

void Selectable::OnPointerClick(const PointerEventData&) {
  if (interactable_) Click();
}

void Selectable::SetPressed(bool pressed) {
  if (targetGraphic) targetGraphic->tint = !interactable_ ? disabledColor : pressed ? pressedColor : kWhite;
}

void Button::Click() {
  Handler::CallAll(handlers);
  onClick.Raise();
}

void Toggle::SetIsOn(bool on) {
  if (std::exchange(is_on_, on) == on || !created_) return;
  ShowMark();
  Handler::CallAll(handlers, Value::Flag(on));
  onValueChanged.Raise(on);
}

void Toggle::Awake() {
  created_ = true;
  ShowMark();
}

void Toggle::ShowMark() const {
  if (graphic) graphic->SetEnabled(is_on_);
}

void Describe(TypeBuilder<Selectable>& type) {
  type.Base<Behaviour>()
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor)
      .Field("interactable", &Selectable::Interactable, &Selectable::SetInteractable)
      .Field("handlers", &Selectable::handlers)
      .SceneOnly();
}
OSTRADA_REGISTER_ENGINE(Selectable);

void Describe(TypeBuilder<Button>& type) { type.Base<Selectable>().ReadOnly("onClick", &Button::onClick); }
OSTRADA_REGISTER_ENGINE(Button);

void Describe(TypeBuilder<Toggle>& type) {
  type.Base<Selectable>()
      .Field("graphic", &Toggle::graphic)
      .Field("isOn", &Toggle::IsOn, &Toggle::SetIsOn)
      .ReadOnly("onValueChanged", &Toggle::onValueChanged);
}
OSTRADA_REGISTER_ENGINE(Toggle);

}  // namespace ostrada
