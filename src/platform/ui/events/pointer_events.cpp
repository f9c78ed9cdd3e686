/*
 * Answers which UI graphic lies under a point of the screen, and describes the pointer types to
 * scripts. Both questions end in the `Raycast` of the one `UiSystem`: `IsPointerOverGameObject`
 * first turns a pointer id into a position, from the mouse or from the list of touches, and then
 * looks whether the hit has an object. Nothing is kept between calls, so an answer holds for the
 * pointer's position at that moment.
 */
#include "platform/ui/events/pointer_events.h"

#include "platform/describe.h"
#include "platform/input.h"
#include "platform/singleton.h"
#include "platform/ui/ui_system.h"

namespace ostrada {

bool EventSystem::IsPointerOverGameObject(int pointer_id) {
  const auto is_over = [](Vector2 screen) { return Raycast(screen).gameObject != nullptr; };
  if (pointer_id == PointerEventData::kMouse) return is_over(Input::MousePosition());
  const auto touch = std::ranges::find(Input::Touches(), pointer_id, &Touch::fingerId);
  // The end check has to come first, since the end iterator must not be read. A finger that is not
  // among the current touches therefore gives false.
  return touch != Input::Touches().end() && is_over(touch->position);
}

PointerHit EventSystem::Raycast(Vector2 screen) { return Singleton<UiSystem>().Raycast(screen); }

void Describe(TypeBuilder<PointerHit>& type) {
  type.About("What a pointer is over: the UI graphic that it hits, and where.")
      .ReadOnly("gameObject", &PointerHit::gameObject)
      .Note("nil when the pointer is over no graphic.")
      .ReadOnly("camera", &PointerHit::camera)
      .Note("The one that its canvas is seen through; nil for an overlay.")
      .ReadOnly("worldPosition", &PointerHit::worldPosition);
}
OSTRADA_REGISTER_ENGINE(PointerHit);

void Describe(TypeBuilder<PointerEventData>& type) {
  type.About("A pointer's press or drag as UI controls and event triggers are told of it.")
      .Constructor<>()
      .Property("pointerId", &PointerEventData::pointerId)
      .Note("A finger's id, or -1 for the mouse.")
      .Property("position", &PointerEventData::position)
      .Note("In pixels from the screen's lower left corner, as the other positions are.")
      .Property("delta", &PointerEventData::delta)
      .Note("Since the frame before.")
      .Property("pressPosition", &PointerEventData::pressPosition)
      .Property("pressEventCamera", &PointerEventData::pressEventCamera)
      .Property("pointerCurrentRaycast", &PointerEventData::pointerCurrentRaycast);
}
OSTRADA_REGISTER_ENGINE(PointerEventData);

void Describe(TypeBuilder<EventSystem>& type) {
  // The default is given again here because a C++ default argument is not part of a function's
  // type, and so is lost when the function is passed as a pointer.
  type.About("Questions about the pointers and the UI graphics under them.")
      .StaticMethod("IsPointerOverGameObject", EventSystem::IsPointerOverGameObject, Defaults(PointerEventData::kMouse))
      .Parameters("pointerId")
      .Note("Whether the mouse (-1), or the finger of that id, is over a graphic that takes pointers.")
      .StaticMethod("Raycast", EventSystem::Raycast)
      .Parameters("position")
      .Note("The graphic at a point in pixels from the screen's lower left corner.");
}
OSTRADA_REGISTER_ENGINE(EventSystem);

}  // namespace ostrada
