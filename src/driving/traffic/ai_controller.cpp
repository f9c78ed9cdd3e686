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

void AIController::Awake() {
  car_param = Owner().RequireComponent<CarParam>();
  tracker = Owner().RequireComponent<AIProgressTracker>();
  PlaceRays();
  colliderData = {};
  root = BuildTree(*this);
}

void AIController::Update() {
  if (!root) return;  // Its creation failed, and has said why.
  CheckHitDistance();
  root->Tick();
}

void AIController::PlaceRays() {
  const Ref<BoxCollider> boxCollider = Owner().RequireComponent<BoxCollider>();
  const Bounds box = Bounds::FromSize(boxCollider->Center(), boxCollider->Size());
  const float left = box.Min().x, right = box.Max().x, back = box.Min().z, front = box.Max().z;
  const float middle = kMiddleHeight / Node().LocalScale().x, low = kLowHeight / Node().LocalScale().x;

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
  if (!hit) return colliderData = {.Speed = colliderData.Speed};

  const GameObject& object = hit->collider->Owner();
  if (object.Layer() != Layers::kTrafficTrigger) {
    const Ref<CarParam> car = object.GetComponent<CarParam>();
    return colliderData = {.len = hit->distance,
                           .type = object.Layer() == Layers::kPlayerCar ? ColliderType::Car : ColliderType::AICar,
                           .Speed = car ? SpeedOf(*car) : 0};
  }
  if (glm::dot(object.Node().Forward(), Node().Forward()) > kFacing) return colliderData = {.len = kOthersLight};
  return colliderData = {.len = hit->distance, .type = ColliderType::Traffic, .hit = object.Node()};
}

bool AIController::IsLampOn(std::string_view lamp) const {
  Transform* light = colliderData.hit ? colliderData.hit->Parent() : nullptr;
  const Ref<Transform> node = light ? light->Find(lamp) : nullptr;
  return node && node->Owner().ActiveSelf();
}

void Describe(TypeBuilder<AIController::ColliderType>& type) {
  using enum AIController::ColliderType;
  type.Constant("None", None).Constant("Car", Car).Constant("AICar", AICar).Constant("Traffic", Traffic);
}
OSTRADA_REGISTER_AS("AIController.ColliderType", AIController::ColliderType);

void Describe(TypeBuilder<AIController::TrafficState>& type) {
  using enum AIController::TrafficState;
  type.Constant("None", None).Constant("Work", Work);
}
OSTRADA_REGISTER_AS("AIController.TrafficState", AIController::TrafficState);

void Describe(TypeBuilder<AIController::ColliderData>& type) {
  using Data = AIController::ColliderData;
  type.Field("len", &Data::len).Field("type", &Data::type).Field("Speed", &Data::Speed).Field("hit", &Data::hit);
}
OSTRADA_REGISTER_AS("AIController.ColliderData", AIController::ColliderData);

void Describe(TypeBuilder<AIController>& type) {
  type.Base<Behaviour>()
      .Field("Lenght", &AIController::Lenght)
      .Field("MinLenght", &AIController::MinLenght)
      .Field("colliderData", &AIController::colliderData)
      .Field("spline", &AIController::spline)
      .Field("trafficState", &AIController::trafficState)
      .Field("SteerBrake", &AIController::SteerBrake)
      .Field("MiniLenBrake", &AIController::MiniLenBrake)
      .Field("LenBrake", &AIController::LenBrake)
      .Field("TriafficMotor", &AIController::TriafficMotor)
      .Field("Motor", &AIController::Motor)
      .ReadOnly("IsCarBackState", &AIController::IsCarBackState)
      .Method("CheckHitDistance", &AIController::CheckHitDistance)
      .Method("CheckGreen", &AIController::CheckGreen)
      .Method("CheckRed", &AIController::CheckRed);
}
OSTRADA_REGISTER(AIController);

}  // namespace ostrada
