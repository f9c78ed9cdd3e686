/*
 * Turns pointer events into tints and clicks. Presses only change the target graphic's tint; a
 * click passes the interactable check in Selectable and then reaches the derived control's Click.
 * Button reports it directly, while Toggle sends it through SetIsOn, the same path that a script's
 * change takes.
 */
#include "platform/ui/controls/button.h"

#include "platform/describe.h"
#include "platform/ui/graphic.h"

namespace ostrada {

void Selectable::SetInteractable(bool interactable) {
  // The new value is stored before the repaint, because SetPressed reads it to pick the colour.
  // Setting the same value again leaves a pressed tint alone.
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
  // Disabled wins over pressed, so a press on a disabled control shows no change. The press itself
  // is not stored, only painted.
  if (targetGraphic) targetGraphic->tint = !interactable_ ? disabledColor : pressed ? pressedColor : kWhite;
}

void Button::Click() {
  Handler::CallAll(handlers);
  onClick.Raise();
}

void Toggle::SetIsOn(bool on) {
  // The value is stored even when the function returns early, so one set before Awake is kept
  // silently and Awake shows it. Storing it before the calls also means that a handler which sets
  // the same value again ends here instead of recursing.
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
  type.About(
          "The base of the controls that are clicked through any graphic on their object or below it; they darken while pressed.")
      .Base<Behaviour>()
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Note("The graphic that is tinted: by default, the one beside it.")
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor)
      .Field("interactable", &Selectable::Interactable, &Selectable::SetInteractable)
      .Note("A control that is not interactable still stops pointers, and does nothing.")
      .Field("handlers", &Selectable::handlers)
      .SceneOnly();
}
OSTRADA_REGISTER_ENGINE(Selectable);

void Describe(TypeBuilder<Button>& type) {
  type.About("A control that does something when it is clicked.")
      .Base<Selectable>()
      .ReadOnly("onClick", &Button::onClick)
      .Note("Raised when a pointer is let go over the button that it pressed.");
}
OSTRADA_REGISTER_ENGINE(Button);

void Describe(TypeBuilder<Toggle>& type) {
  type.About("A control that a click switches on and off, with a check mark that shows while it is on.")
      .Base<Selectable>()
      .Field("graphic", &Toggle::graphic)
      .Note("The check mark.")
      .Field("isOn", &Toggle::IsOn, &Toggle::SetIsOn)
      .Note("Setting it to a new value raises onValueChanged, as a click does; not before the toggle is created.")
      .ReadOnly("onValueChanged", &Toggle::onValueChanged)
      .Parameters("isOn")
      .Note("Raised with the new value, on each change.");
}
OSTRADA_REGISTER_ENGINE(Toggle);

}  // namespace ostrada
