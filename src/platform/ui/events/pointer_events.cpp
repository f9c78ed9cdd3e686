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
  return touch != Input::Touches().end() && is_over(touch->position);
}

PointerHit EventSystem::Raycast(Vector2 screen) { return Singleton<UiSystem>().Raycast(screen); }

void Describe(TypeBuilder<PointerHit>& type) {
  type.ReadOnly("gameObject", &PointerHit::gameObject)
      .ReadOnly("camera", &PointerHit::camera)
      .ReadOnly("worldPosition", &PointerHit::worldPosition);
}
OSTRADA_REGISTER_ENGINE(PointerHit);

void Describe(TypeBuilder<PointerEventData>& type) {
  type.Constructor<>()
      .Property("pointerId", &PointerEventData::pointerId)
      .Property("position", &PointerEventData::position)
      .Property("delta", &PointerEventData::delta)
      .Property("pressPosition", &PointerEventData::pressPosition)
      .Property("pressEventCamera", &PointerEventData::pressEventCamera)
      .Property("pointerCurrentRaycast", &PointerEventData::pointerCurrentRaycast);
}
OSTRADA_REGISTER_ENGINE(PointerEventData);

void Describe(TypeBuilder<EventSystem>& type) {
  type.StaticMethod("IsPointerOverGameObject", EventSystem::IsPointerOverGameObject, Defaults(PointerEventData::kMouse))
      .StaticMethod("Raycast", EventSystem::Raycast);
}
OSTRADA_REGISTER_ENGINE(EventSystem);

}  // namespace ostrada
