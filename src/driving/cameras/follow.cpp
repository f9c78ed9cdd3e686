/*
 * Finds the player's car once in `Start`, then moves the node a share of the way towards it in
 * each `LateUpdate` and turns it to the car.
 */
#include "driving/cameras/follow.h"

#include "driving/vehicle/car_param.h"
#include "platform/describe.h"
#include "platform/time.h"

namespace ostrada {
namespace {

constexpr Vector3 kBehindAndAbove{0, 0.388f, -0.716f};
// At 60 frames a second the share is 3 / 60 = 0.05, a twentieth of the remaining way per frame.
constexpr float kCatchUpRate = 3;  // Shares of the remaining way in a second.
constexpr float kAimHeight = 0.5f;

}  // namespace

void Follow::Start() {
  const Ref<GameObject> car = GameObject::FindWithTag(CarParam::kPlayerTag);
  if (!car) throw Error("{} finds no object tagged \"{}\"", ToString(), CarParam::kPlayerTag);
  carTransform = car->Node();
  // Replaces an offset set in the scene; a script can change it afterwards.
  offset = kBehindAndAbove;
}

void Follow::LateUpdate() {
  if (!carTransform) return;
  // Moves before `LookAt`, so that the aim is taken from the new position.
  Node().SetPosition(Lerp(Node().Position(), carTransform->TransformPoint(offset), kCatchUpRate * Time::Delta()));
  Node().LookAt(carTransform->Position() + kAimHeight * carTransform->Up());
}

void Describe(TypeBuilder<Follow>& type) {
  type.About(
          "The chase camera: it eases its node to a place behind and above the player's car, and looks just over it.")
      .Base<Behaviour>()
      .Field("carTransform", &Follow::carTransform)
      .Note(
          "The object tagged \"car\", found in the first frame: without one that frame raises. Once it is gone, the node stays.")
      .Field("offset", &Follow::offset)
      .Note("In the car's space; the first frame sets it to (0, 0.388, -0.716).");
}
OSTRADA_REGISTER(Follow);

}  // namespace ostrada
