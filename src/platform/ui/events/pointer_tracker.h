#pragma once

#include <map>

#include "platform/ui/events/pointer_events.h"

namespace ostrada {

struct Touch;

/// Turns the fingers and the mouse into presses, clicks and drags. It looks for graphics only when a pointer acts.
class PointerTracker {
 public:
  /// Once a frame, after the input has been read.
  void Advance();

 private:
  /// A pointer that is down.
  struct Press {
    PointerEventData event;
    Ref<GameObject> pressed, draggable;
    bool dragging = false;
  };

  void Follow(const Touch& pointer);
  void FollowMouse();
  static void Begin(Press& press, const Touch& pointer);
  static void Move(Press& press, Vector2 position);
  static void End(Press& press, bool may_click);

  std::map<int, Press> presses_;
};

}  // namespace ostrada
