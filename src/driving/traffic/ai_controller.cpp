/*
 * Senses what lies in front of a traffic car and lets a behaviour tree act on it. Awake finds the
 * components, lays out the rays in the car's space and builds the tree. From then on Update first
 * casts the front rays, which leaves the nearest facts in colliderData, and then ticks the tree.
 * CheckRed and CheckGreen read the lamps of the light in that same record, so their answers are as
 * old as the last sensing.
 */
#include "driving/traffic/ai_controller.h"

#include "driving/traffic/traffic_layers.h"
#include "platform/describe.h"
#include "platform/physics/collider.h"

namespace ostrada {
namespace {

/// Above the car's origin, in world units: one to meet other cars, one to meet kerbs.
constexpr float kMiddleHeight = 0.15f;
constexpr float kLowHeight = 0.05f;

/// A light is for this car when the cosine between their forward axes is no more than this.
constexpr float kFacing = -0.9f;

}  // namespace

// The tree is built last, when the components, rays and cleared colliderData that it may use are
// in place. If a required component is missing, root stays empty and Update does nothing.
void AIController::Awake() {
  car_param = Owner().RequireComponent<CarParam>();
  tracker = Owner().RequireComponent<AIProgressTracker>();
  PlaceRays();
  colliderData = {};
  root = BuildTree(*this);
}

void AIController::Update() {
  if (!root) return;  // Its creation failed, and has said why.
  // Before the tick, so that the tree decides on this frame's surroundings and not on those of the
  // frame before.
  CheckHitDistance();
  root->Tick();
}

// Runs once, from Awake, so later changes to the collider or the scale do not move the rays.
void AIController::PlaceRays() {
  const Ref<BoxCollider> boxCollider = Owner().RequireComponent<BoxCollider>();
  const Bounds box = Bounds::FromSize(boxCollider->Center(), boxCollider->Size());
  const float left = box.Min().x, right = box.Max().x, back = box.Min().z, front = box.Max().z;
  // Divided by the scale because TransformPoint multiplies by it again: at a scale of 0.5, 0.15
  // becomes 0.3 here and 0.15 above the origin in the world. The x scale serves for the height,
  // which takes an evenly scaled car.
  const float middle = kMiddleHeight / Node().LocalScale().x, low = kLowHeight / Node().LocalScale().x;

  // The middle ray starts at the car's own x = 0, not at the centre of the box. FirstHit tries the
  // origins in this order: right, middle, left.
  const auto across = [&](float y, float z) {
    return std::array<Vector3, 3>{{{right, y, z}, {0, y, z}, {left, y, z}}};
  };
  const auto along = [&](float x) {
    return std::array<Vector3, 3>{{{x, middle, back}, {x, middle, 0}, {x, middle, front}}};
  };
  rays = {across(middle, front), kForward};
  rays_road = {across(low, front), kForward};
  rays_back = {across(middle, back), -kForward};
  rays_road_back = {across(low, back), -kForward};
  rays_left = {along(left), -kRight};
  rays_right = {along(right), kRight};
}

std::optional<RaycastHit> AIController::Cast(const Rays& fan, Vector3 origin, float length, int layers) const {
  return Physics::Raycast(Node().TransformPoint(origin), Node().TransformDirection(fan.direction), length, layers);
}

std::optional<RaycastHit> AIController::FirstHit(const Rays& fan, float length, int layers) const {
  for (const Vector3 origin : fan.origins) {
    if (std::optional<RaycastHit> hit = Cast(fan, origin, length, layers)) return hit;
  }
  return std::nullopt;
}

AIController::ColliderData AIController::CheckHitDistance() {
  const std::optional<RaycastHit> hit = FirstHit(rays, Lenght, kCarLayers | kLightLayers);
  // A miss resets everything but Speed, which keeps its last value: after a car at 30, an empty
  // road gives a len of -1 and still a Speed of 30. Both special lengths are negative and so below
  // MinLenght, which means that a test for closeness has to look at the type or the sign as well.
  if (!hit) return colliderData = {.Speed = colliderData.Speed};

  const GameObject& object = hit->collider->Owner();
  if (object.Layer() != Layers::kTrafficTrigger) {
    const Ref<CarParam> car = object.GetComponent<CarParam>();
    // Whatever is not a light counts as a car, and as a traffic car unless it is on the player's
    // layer. A car that moves at 2 units a second gets a Speed of 54.74.
    return colliderData = {.len = hit->distance,
                           .type = object.Layer() == Layers::kPlayerCar ? ColliderType::Car : ColliderType::AICar,
                           .Speed = car ? SpeedOf(*car) : 0};
  }
  // Two axes that point straight at each other give -1, and the limit of -0.9 allows about 26
  // degrees either way. A light turned by 20 degrees gives -0.94 and counts; one turned by 30
  // gives -0.87 and is recorded as a light for others, with type None and no hit.
  if (glm::dot(object.Node().Forward(), Node().Forward()) > kFacing) return colliderData = {.len = kOthersLight};
  return colliderData = {.len = hit->distance, .type = ColliderType::Traffic, .hit = object.Node()};
}

bool AIController::IsLampOn(std::string_view lamp) const {
  // The lamps are beside the trigger, so the search starts from its parent. With no light sensed,
  // no parent or no such lamp the answer is false; CheckRed being false therefore does not mean
  // that the light is green.
  Transform* light = colliderData.hit ? colliderData.hit->Parent() : nullptr;
  const Ref<Transform> node = light ? light->Find(lamp) : nullptr;
  return node && node->Owner().ActiveSelf();
}

void Describe(TypeBuilder<AIController::ColliderType>& type) {
  using enum AIController::ColliderType;
  type.About("What a traffic car has sensed ahead.")
      .Constant("None", None)
      .Constant("Car", Car)
      .Note("The player's car.")
      .Constant("AICar", AICar)
      .Note("Another traffic car.")
      .Constant("Traffic", Traffic)
      .Note("The trigger of a traffic light that faces the car.");
}
OSTRADA_REGISTER_AS("AIController.ColliderType", AIController::ColliderType);

void Describe(TypeBuilder<AIController::TrafficState>& type) {
  using enum AIController::TrafficState;
  type.About("Whether a green light has just let a traffic car go.")
      .Constant("None", None)
      .Constant("Work", Work)
      .Note("For up to 6 seconds after the light let the car go.");
}
OSTRADA_REGISTER_AS("AIController.TrafficState", AIController::TrafficState);

// The negative lengths described here are kNothingAhead and kOthersLight, so the note has to
// change along with them.
void Describe(TypeBuilder<AIController::ColliderData>& type) {
  using Data = AIController::ColliderData;
  type.About("What a traffic car's sensing found ahead.")
      .Field("len", &Data::len)
      .Note("The distance in units; -1 when nothing was hit, and -2 for a light that faces other traffic.")
      .Field("type", &Data::type)
      .Field("Speed", &Data::Speed)
      .Note("The hit car's speed, in speed units (27.37 to a unit a second); 0 for anything else.")
      .Field("hit", &Data::hit)
      .Note("The light's trigger; nil for anything else.");
}
OSTRADA_REGISTER_AS("AIController.ColliderData", AIController::ColliderData);

// The 60 speed units in the note for Motor are about 2.19 units a second.
void Describe(TypeBuilder<AIController>& type) {
  type.About(
          "Works a traffic car's pedals by what lies ahead; added by a script, it needs a CarParam, an AIProgressTracker and a BoxCollider there first.")
      .Base<Behaviour>()
      .Field("Lenght", &AIController::Lenght)
      .Note("How far ahead it senses, in units.")
      .Field("MinLenght", &AIController::MinLenght)
      .Note("An obstacle this near or nearer, in units, is close: the car brakes with MiniLenBrake.")
      .Field("colliderData", &AIController::colliderData)
      .Note("What the last sensing found; it senses in every frame.")
      .Field("spline", &AIController::spline)
      .Note("Only kept for the scripts.")
      .Field("trafficState", &AIController::trafficState)
      .Field("SteerBrake", &AIController::SteerBrake)
      .Note("The brake torque while slowing for a turn, which is a steer of a degree or more.")
      .Field("MiniLenBrake", &AIController::MiniLenBrake)
      .Note("The brake torque for a close obstacle.")
      .Field("LenBrake", &AIController::LenBrake)
      .Note("The light brake torque.")
      .Field("TriafficMotor", &AIController::TriafficMotor)
      .Note("The motor torque for creeping; reversing takes its negative.")
      .Field("Motor", &AIController::Motor)
      .Note("The cruising motor torque, below 60 speed units (27.37 to a unit a second); from 60 on the car coasts.")
      .ReadOnly("IsCarBackState", &AIController::IsCarBackState)
      .Note("Whether it is reversing out of a jam.")
      .Method("CheckHitDistance", &AIController::CheckHitDistance)
      .Note("Senses now, along three rays of Lenght, and keeps the result in colliderData.")
      .Method("CheckGreen", &AIController::CheckGreen)
      .Note("Whether the light last sensed shows green; false when none was.")
      .Method("CheckRed", &AIController::CheckRed)
      .Note("Whether the light last sensed shows red; false when none was.");
}
OSTRADA_REGISTER(AIController);

}  // namespace ostrada
