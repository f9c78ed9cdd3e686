/*
 * Forwards the callbacks of both listener interfaces to one private `Raise`, tagged with the kind
 * of event. Because the class is a press listener and a drag listener at once, the search upwards
 * from the graphic that was hit stops at its object for both, and listeners on objects further up
 * get neither.
 */
#pragma once

#include <array>

#include "platform/event.h"
#include "platform/ui/events/handler.h"
#include "platform/ui/events/pointer_events.h"

namespace ostrada {

enum class PointerEventType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

/// Hands its object's presses and drags, with their `PointerEventData`, to scripts and to handlers that a file names:
/// for pedals, steering wheels and pickers.
class EventTrigger : public Behaviour, public PressListener, public DragListener {
 public:
  struct Entry {
    PointerEventType event = PointerEventType::PointerDown;
    std::vector<Handler> handlers;
  };

  std::vector<Entry> triggers;

  Event<const PointerEventData&>& On(PointerEventType type);

  void OnPointerDown(const PointerEventData& event) override { Raise(PointerEventType::PointerDown, event); }
  void OnPointerUp(const PointerEventData& event) override { Raise(PointerEventType::PointerUp, event); }
  void OnPointerClick(const PointerEventData& event) override { Raise(PointerEventType::PointerClick, event); }
  void OnBeginDrag(const PointerEventData& event) override { Raise(PointerEventType::BeginDrag, event); }
  void OnDrag(const PointerEventData& event) override { Raise(PointerEventType::Drag, event); }
  void OnEndDrag(const PointerEventData& event) override { Raise(PointerEventType::EndDrag, event); }

 private:
  void Raise(PointerEventType type, const PointerEventData& event);

  // The size comes from `EndDrag`, the last enumerator: its value is 5, which gives 6 slots. A
  // kind added after it would not be counted.
  std::array<Event<const PointerEventData&>, static_cast<int>(PointerEventType::EndDrag) + 1> events_;
};

}  // namespace ostrada
