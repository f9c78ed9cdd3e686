/*
 * Compares bounding boxes or positions with a camera's view in each `Update` and switches objects
 * or components to match. Two of the components fetch the main camera in `Awake` and share the
 * helper that throws without one. The third looks for its map camera by name, and tests points
 * instead of boxes.
 */
#include "driving/cameras/clip_with_camera.h"

#include <algorithm>

#include "driving/traffic/ai_maker.h"
#include "platform/describe.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "script_host/behaviours/game_behaviour.h"
#include "streaming/detectors/bounds_ex.h"

namespace ostrada {
namespace {

constexpr std::string_view kMapCameraName = "MiniCamera";

// Throws instead of returning null, so a missing camera shows at creation, with the name of the
// component that needs it.
Ref<Camera> RequireMainCamera(const Component& user) {
  Ref<Camera> camera = Camera::Main();
  if (!camera) throw Error("{} finds no main camera", user.ToString());
  return camera;
}

}  // namespace

void ClipWithCamera::Awake() { target_camera = RequireMainCamera(*this); }

void ClipWithCamera::Update() {
  // An unset list differs from an empty one: with `terrions` set but empty nothing is seen, and
  // the others are switched off.
  if (!terrions || !others || !target_camera) return;
  // One visible terrain is enough, and the search stops there. Null entries are skipped.
  const bool visible = std::ranges::any_of(
      *terrions, [this](const Ref<Collider>& terrain) { return terrain && SeesColliderOn(terrain->Owner()); });
  for (const Ref<Transform>& other : *others) {
    if (other) other->Owner().SetActive(visible);
  }
}

bool ClipWithCamera::SeesColliderOn(const GameObject& object) const {
  return std::ranges::any_of(object.Components(), [this](const Component* component) {
    // The static cast below relies on this type check.
    if (!component->Type().IsA(kTypeOf<Collider>)) return false;
    const Bounds box = static_cast<const Collider*>(component)->WorldBounds();
    // The mirrors are asked only when the main camera does not see the box.
    return BoundsEx::IsBoundsInCamera(box, *target_camera) || AIMaker::Instance()->CheckViewPortInCarCamera(box);
  });
}

void TriggerClipWithCamera::Awake() {
  _collider = GetComponent<Collider>();
  target_camera = RequireMainCamera(*this);
}

void TriggerClipWithCamera::Update() {
  if (!_collider || !target_camera) return;
  const bool visible = BoundsEx::IsBoundsInCamera(_collider->WorldBounds(), *target_camera);
  _collider->SetEnabled(visible);
  // Looked up again in each frame until one is found, so a `GameBehaviour` that is added later is
  // picked up too.
  if (!gameBehaviour) gameBehaviour = GetComponent<GameBehaviour>();
  if (gameBehaviour) gameBehaviour->SetEnabled(visible);
}

void ClipIconWithCamera::Update() {
  // The search is repeated in each frame without a target, even while `IsAllShow` makes the camera
  // unnecessary.
  if (!Target) FindTarget();
  // Switching an icon calls scripts, which may change the children and both fields.
  for (int i = 0; i < Node().ChildCount() && (IsAllShow || Target); ++i) {
    const Transform& icon = Node().GetChild(i);
    // `IsAllShow` is tested first, so `IsInView`, which dereferences `Target`, runs only when the
    // loop condition has just found a target.
    icon.Owner().SetActive(IsAllShow || IsInView(icon));
  }
}

void ClipIconWithCamera::FindTarget() {
  if (const Ref<GameObject> object = GameObject::Find(kMapCameraName)) Target = object->GetComponent<Camera>();
}

bool ClipIconWithCamera::IsInView(const Transform& icon) const {
  const Vector3 point = Target->WorldToViewportPoint(icon.Position());
  // Viewport coordinates run from 0 to 1 across the view, edges included: (1, 0) is inside, (0.5,
  // 1.2) is not. The depth in `z` is ignored.
  return point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1;
}

void Describe(TypeBuilder<ClipWithCamera>& type) {
  type.About(
          "Keeps its others active while the main camera or a player's mirror sees a collider of its terrions; it needs a main camera when created.")
      .Base<Behaviour>()
      .Field("terrions", &ClipWithCamera::terrions)
      .SceneOnly()
      .Field("others", &ClipWithCamera::others)
      .SceneOnly();
}
OSTRADA_REGISTER(ClipWithCamera);

void Describe(TypeBuilder<TriggerClipWithCamera>& type) {
  type.About(
          "Keeps the collider and the GameBehaviour beside it enabled while the main camera, which it needs when created, sees the collider's box.")
      .Base<Behaviour>();
}
OSTRADA_REGISTER(TriggerClipWithCamera);

void Describe(TypeBuilder<ClipIconWithCamera>& type) {
  type.About("Keeps each of its children active while it lies within the edges of a map camera's view.")
      .Base<Behaviour>()
      .Field("Target", &ClipIconWithCamera::Target)
      .Note("The map camera; while there is none, the camera of the object \"MiniCamera\" is looked for in each frame.")
      .Field("IsAllShow", &ClipIconWithCamera::IsAllShow)
      .Note("Shows every child, whatever the camera sees.");
}
OSTRADA_REGISTER(ClipIconWithCamera);

}  // namespace ostrada
