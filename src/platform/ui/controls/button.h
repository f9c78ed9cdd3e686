#pragma once

#include "platform/event.h"
#include "platform/ui/events/handler.h"
#include "platform/ui/events/pointer_events.h"

namespace ostrada {

class Graphic;

/// A control that is clicked, through any graphic on its object or below it. It darkens while it is pressed.
class Selectable : public Behaviour, public PressListener {
 public:
  Ref<Graphic> targetGraphic;  ///< The one that is tinted: by default, the one beside it.
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::vector<Handler> handlers;  ///< Called before the listeners of the control's event.

  /// A control that is not interactable still stops pointers, and does nothing.
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);

  void OnEnable() override;
  void OnDisable() override { SetPressed(false); }
  void OnPointerDown(const PointerEventData&) override { SetPressed(true); }
  void OnPointerUp(const PointerEventData&) override { SetPressed(false); }
  void OnPointerClick(const PointerEventData&) override;

 private:
  virtual void Click() = 0;
  void SetPressed(bool pressed);

  bool interactable_ = true;
};

class Button : public Selectable {
 public:
  Event<> onClick;

 private:
  void Click() override;
};

class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;  ///< The check mark: it shows while the toggle is on.
  Event<bool> onValueChanged;

  bool IsOn() const { return is_on_; }
  /// A change is reported, as that of a click is; not one that is made before the toggle is created.
  void SetIsOn(bool on);

  void Awake() override;

 private:
  void Click() override { SetIsOn(!is_on_); }
  void ShowMark() const;

  bool is_on_ = false;
  bool created_ = false;
};

}  // namespace ostrada
