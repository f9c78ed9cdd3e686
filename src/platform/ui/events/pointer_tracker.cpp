/*
 * Follows each pointer from press to release and tells the listeners on the objects concerned.
 * `Advance` hands the touches, and the mouse posing as one more touch, to `Follow`, which keeps a
 * `Press` under the pointer's id and takes it through `Begin`, `Move` and `End`. The objects to
 * tell are chosen when the press begins, so a drag goes on reaching its object after the pointer
 * has left it.
 */
#include "platform/ui/events/pointer_tracker.h"

#include "platform/application.h"
#include "platform/input.h"

namespace ostrada {
namespace {

constexpr float kDragThreshold = 10;  ///< Pixels. A finger never rests quite still.

template <class Listener>
Ref<GameObject> ListenerAbove(const Ref<GameObject>& hit) {
  for (const Transform* node = hit ? &hit->Node() : nullptr; node; node = node->Parent()) {
    // The empty callback makes this a mere test of whether the object has such a listener; the
    // event itself is sent later by `Send`.
    if (node->Owner().Notify<Listener>([](Listener&) {})) return node->Owner();
  }
  return nullptr;
}

// `type_identity_t` keeps the last parameter out of deduction, so that `Argument` comes from the
// member pointer alone. Otherwise an event would deduce as a plain `PointerEventData`, in conflict
// with the `const PointerEventData&` of the method.
template <class Listener, class Argument>
void Send(const Ref<GameObject>& object, void (Listener::*call)(Argument), std::type_identity_t<Argument> argument) {
  if (object) object->Notify<Listener>([&](Listener& listener) { (listener.*call)(argument); });
}

}  // namespace

void PointerTracker::Advance() {
  for (const Touch& touch : Input::Touches()) Follow(touch);
  // The first finger also works the mouse, and must not count twice.
  if (Input::Touches().empty() || presses_.contains(PointerEventData::kMouse)) FollowMouse();

  if (const Vector2 notches = Input::MouseScrollDelta(); notches != Vector2(0)) {
    const PointerHit hit = EventSystem::Raycast(Input::MousePosition());
    Send(ListenerAbove<WheelListener>(hit.gameObject), &WheelListener::OnWheel, notches);
  }
}

void PointerTracker::FollowMouse() {
  // A button that is up without the focus cancels the press, which ends it without a click. While
  // no press is kept, `Follow` drops the phases that come from an idle mouse.
  const TouchPhase phase = Input::GetMouseButtonDown(0) ? TouchPhase::Began
                           : Input::GetMouseButton(0)   ? TouchPhase::Moved
                           : Application::IsFocused()   ? TouchPhase::Ended
                                                        : TouchPhase::Canceled;
  Follow({.fingerId = PointerEventData::kMouse, .position = Input::MousePosition(), .phase = phase});
}

void PointerTracker::Follow(const Touch& pointer) {
  // Assigning an empty `Press` clears whatever an earlier press under the same id may have left.
  if (pointer.phase == TouchPhase::Began) return Begin(presses_[pointer.fingerId] = {}, pointer);
  const auto press = presses_.find(pointer.fingerId);
  if (press == presses_.end()) return;
  // Comes before the check for the end, so that a drag can still advance, or even begin, in the
  // frame in which the pointer is let go.
  Move(press->second, pointer.position);
  if (pointer.phase != TouchPhase::Ended && pointer.phase != TouchPhase::Canceled) return;
  End(press->second, pointer.phase == TouchPhase::Ended);
  presses_.erase(press);
}

void PointerTracker::Begin(Press& press, const Touch& pointer) {
  const PointerHit hit = EventSystem::Raycast(pointer.position);
  press.event = {pointer.fingerId, pointer.position, Vector2(0), pointer.position, hit.camera, hit};
  press.pressed = ListenerAbove<PressListener>(hit.gameObject);
  press.draggable = ListenerAbove<DragListener>(hit.gameObject);
  Send(press.pressed, &PressListener::OnPointerDown, press.event);
}

void PointerTracker::Move(Press& press, Vector2 position) {
  PointerEventData& event = press.event;
  // `exchange` stores the new position and yields the old one: from (100, 50) to (104, 50) the
  // delta is (4, 0). This precedes the early returns, so the position is current even when no drag
  // is under way.
  event.delta = position - std::exchange(event.position, position);
  if (event.delta == Vector2(0) || !press.draggable) return;
  // Measured from where the press began, so slow steps add up: three of 4 pixels in one direction
  // make 12 and start the drag. Once it has begun, the threshold no longer counts.
  if (!press.dragging && glm::distance(position, event.pressPosition) < kDragThreshold) return;

  event.pointerCurrentRaycast = EventSystem::Raycast(position);
  if (!std::exchange(press.dragging, true)) {
    // Emptying `pressed` keeps `End` from sending this object a second release, or a click. When
    // one object takes both presses and drags, it stays pressed and may still get its click.
    if (press.pressed != press.draggable) Send(std::exchange(press.pressed, {}), &PressListener::OnPointerUp, event);
    Send(press.draggable, &DragListener::OnBeginDrag, event);
  }
  Send(press.draggable, &DragListener::OnDrag, event);
}

void PointerTracker::End(Press& press, bool may_click) {
  PointerEventData& event = press.event;
  event.pointerCurrentRaycast = EventSystem::Raycast(event.position);
  // Compares the listeners, not the graphics, so letting go over another child of the same button
  // still clicks. Two nulls are equal as well, but `Send` skips a null object.
  const bool clicks =
      may_click && ListenerAbove<PressListener>(event.pointerCurrentRaycast.gameObject) == press.pressed;
  Send(press.pressed, &PressListener::OnPointerUp, event);
  if (clicks) Send(press.pressed, &PressListener::OnPointerClick, event);
  if (press.dragging) Send(press.draggable, &DragListener::OnEndDrag, event);
}

}  // namespace ostrada
