/*
 * Ties script functions to button clicks, holding one subscription per object name; dropping the
 * subscription ends the handler.
 */
#include "script_host/behaviours/click_registry.h"

#include "platform/ui/controls/button.h"

namespace ostrada {

void ClickRegistry::Add(const Ref<GameObject>& object, const ScriptFunction& function) {
  if (!object || !function) return;
  if (buttons_.contains(object->Name()))
    throw Error("a click handler for \"{}\" has been added already", object->Name());
  const Ref<Button> button = object->RequireComponent<Button>();
  // The closure holds its own reference to the object, to pass it at each click.
  buttons_[object->Name()] = button->onClick.Subscribe([object, function] { function(object); });
}

void ClickRegistry::Remove(const Ref<GameObject>& object) {
  // Erasing a name without a handler does nothing.
  if (object) buttons_.erase(object->Name());
}

}  // namespace ostrada
