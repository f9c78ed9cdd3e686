#pragma once

#include "platform/scene.h"
#include "platform/ui/events/pointer_events.h"

namespace ostrada {

/// Logs where the first finger comes down and lifts, and presses on its own object.
class QNTouchInputListener : public Behaviour, public PressListener {
 public:
  void Update() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData&) override {}
};

}  // namespace ostrada
