#include "platform/ui/events/event_trigger.h"

#include "platform/describe.h"

namespace ostrada {

Event<const PointerEventData&>& EventTrigger::On(PointerEventType type) {
  const auto index = static_cast<std::size_t>(type);
  if (index >= events_.size()) throw Error("there is no pointer event {}", static_cast<int>(type));
  return events_[index];
}

void EventTrigger::Raise(PointerEventType type, const PointerEventData& event) {
  for (const Entry& entry : triggers) {
    if (entry.event == type) Handler::CallAll(entry.handlers, Value::Of(event));
  }
  On(type).Raise(event);
}

void Describe(TypeBuilder<PointerEventType>& type) {
  using enum PointerEventType;
  type.Constant("PointerDown", PointerDown)
      .Constant("PointerUp", PointerUp)
      .Constant("PointerClick", PointerClick)
      .Constant("BeginDrag", BeginDrag)
      .Constant("Drag", Drag)
      .Constant("EndDrag", EndDrag);
}
OSTRADA_REGISTER_ENGINE(PointerEventType);

void Describe(TypeBuilder<EventTrigger::Entry>& type) {
  type.Field("event", &EventTrigger::Entry::event).Field("handlers", &EventTrigger::Entry::handlers);
}
OSTRADA_REGISTER(EventTrigger::Entry);

void Describe(TypeBuilder<EventTrigger>& type) {
  type.Base<Behaviour>().Field("triggers", &EventTrigger::triggers).SceneOnly().Method("On", &EventTrigger::On);
}
OSTRADA_REGISTER_ENGINE(EventTrigger);

}  // namespace ostrada
