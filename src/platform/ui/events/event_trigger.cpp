/*
 * Passes a pointer event to two groups of receivers: first the handlers in the trigger entries for
 * its type, then the listeners of the event that On returns for it. Both get the same event data.
 */
#include "platform/ui/events/event_trigger.h"

#include "platform/describe.h"

namespace ostrada {

Event<const PointerEventData&>& EventTrigger::On(PointerEventType type) {
  // A negative type turns into a huge index when made unsigned, so the one comparison below
  // catches values on both sides of the range.
  const auto index = static_cast<std::size_t>(type);
  if (index >= events_.size()) throw Error("there is no pointer event {}", static_cast<int>(type));
  return events_[index];
}

void EventTrigger::Raise(PointerEventType type, const PointerEventData& event) {
  // Several entries may name the same type; all of them are called, in the order of the list.
  for (const Entry& entry : triggers) {
    if (entry.event == type) Handler::CallAll(entry.handlers, Value::Of(event));
  }
  On(type).Raise(event);
}

void Describe(TypeBuilder<PointerEventType>& type) {
  using enum PointerEventType;
  type.About("The presses and drags that an EventTrigger hands on.")
      .Constant("PointerDown", PointerDown)
      .Constant("PointerUp", PointerUp)
      .Constant("PointerClick", PointerClick)
      .Constant("BeginDrag", BeginDrag)
      .Constant("Drag", Drag)
      .Constant("EndDrag", EndDrag);
}
OSTRADA_REGISTER_ENGINE(PointerEventType);

void Describe(TypeBuilder<EventTrigger::Entry>& type) {
  type.About("For a scene file: the handlers that an EventTrigger calls for one kind of pointer event.")
      .Field("event", &EventTrigger::Entry::event)
      .Field("handlers", &EventTrigger::Entry::handlers);
}
OSTRADA_REGISTER(EventTrigger::Entry);

// Scripts subscribe through On, which raises an error for a type out of range.
void Describe(TypeBuilder<EventTrigger>& type) {
  type.About(
          "Hands its object's presses and drags to scripts and to the handlers that a file names: for pedals, wheels and pickers.")
      .Base<Behaviour>()
      .Field("triggers", &EventTrigger::triggers)
      .SceneOnly()
      .Method("On", &EventTrigger::On)
      .Parameters("eventType")
      .Note("The event that is raised with the pointer's Engine.PointerEventData, for its listeners.");
}
OSTRADA_REGISTER_ENGINE(EventTrigger);

}  // namespace ostrada
