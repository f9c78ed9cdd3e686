/*
 * Builds driving scenes from physics objects: ground, blocks, cars, roads, traffic and lights. A
 * traffic car is the plain car plus a controller and a tracker, and a separate script object turns
 * its wheels towards the tracker's target after each frame's updates. The layers given to the
 * objects tell roads, player, traffic and triggers apart. A light is switched through the names of
 * its lamp objects.
 */
#include "support/street.h"

#include <algorithm>
#include <cmath>

#include "platform/describe.h"
#include "platform/physics/collider.h"
#include "streaming/game_root.h"

namespace ostrada {
namespace {

/// The share of the angle to the target by which the wheels are turned. With much less, a lane change steers by under a
/// degree, which the tree takes for driving straight, and it changes lane again.
constexpr float kSteeringGain = 0.8f;
// In degrees, to either side.
constexpr float kSteeringLock = 35;

// The child keeps its local transform, so it starts at the parent's origin instead of holding its
// place in the world.
Ref<GameObject> AddChild(const GameObject& parent, std::string name) {
  const Ref<GameObject> child = GameObject::New(std::move(name));
  child->Node().SetParent(parent.Node(), /*keep_world_transform=*/false);
  return child;
}

WheelData AddWheel(const GameObject& car, Vector3 hub) {
  const Ref<GameObject> anchor = AddChild(car, "Wheel");
  anchor->Node().SetLocalPosition(hub);
  const Ref<WheelCollider> collider = anchor->AddComponent<WheelCollider>();
  // This is a copy of the curve, so it has to be set back after the change.
  WheelFrictionCurve grip = collider->ForwardFriction();
  grip.stiffness = StandardCar::kForwardStiffness;
  collider->SetForwardFriction(grip);
  // The hub's sign along z decides the wheel's part: those ahead of the origin steer, those behind
  // it drive, and all of them brake.
  const bool front = hub.z > 0;
  return {anchor->Node(),  AddChild(car, "Tyre")->Node(), collider, /*IsPower=*/!front, /*IsSteer=*/front,
          /*IsBrake=*/true};
}

/// Does for one traffic car what the game's scripts do. It has its own object, which stays active when the car does
/// not.
struct TrafficScript final : Behaviour {
  Ref<CarParam> car;
  Ref<AIProgressTracker> tracker;
  // The last velocity seen while the car was active, given back to it when it is sent round again.
  Vector3 velocity{0};

  void LateUpdate() override {
    // Null before AddTrafficCar() has filled it in, and again once the car is destroyed.
    if (!car) return;
    if (car->Owner().ActiveSelf()) {
      velocity = car->_rigidbody->Velocity();
      Steer();
    } else if (tracker->Road()->GetComponent<Spline>()->Closed()) {
      car->Owner().SetActive(true);
      car->_rigidbody->SetVelocity(velocity);
    }
  }

  void Steer() const {
    const Vector3 target = car->Node().InverseTransformPoint(tracker->Target()->Node().Position());
    // The angle from straight ahead, positive to the right. A target 1 to the right and 5 ahead is
    // at 11.3 degrees and steers by 9; one 5 to the right and 1 ahead is at 78.7, which gives 63
    // and is cut to 35.
    const float degrees = kSteeringGain * glm::degrees(std::atan2(target.x, target.z));
    car->RefreshSteer(std::clamp(degrees, -kSteeringLock, kSteeringLock));
  }
};

void Describe(TypeBuilder<TrafficScript>& type) { type.Base<Behaviour>(); }
OSTRADA_REGISTER(TrafficScript);

}  // namespace

void TrafficLight::SetGreen(bool green) const {
  // The lamps are found by the names that AddRedLight() gives them, as siblings of the trigger.
  // Exactly one is active after each call.
  trigger->Parent()->Find("green")->Owner().SetActive(green);
  trigger->Parent()->Find("red")->Owner().SetActive(!green);
}

Street::Street() {
  GameObject::New("World")->AddComponent<GameRoot>();
  // Half a unit down with a height of 1, so the surface lies at y = 0, where a car's origin
  // belongs.
  ground = AddBlock({0, -0.5f, 0}, {1000, 1, 1000});
}

Ref<GameObject> Street::AddBlock(Vector3 center, Vector3 size) {
  const Ref<GameObject> block = GameObject::New("Block");
  block->SetLayer(Layers::kRoad);
  const Ref<BoxCollider> box = block->AddComponent<BoxCollider>();
  // The offset goes into the collider, and the object itself stays at the world's origin.
  box->SetCenter(center);
  box->SetSize(size);
  return block;
}

Ref<CarParam> Street::AddCar(Vector3 position) {
  const Ref<GameObject> object = GameObject::New("Car");
  object->SetLayer(Layers::kPlayerCar);
  object->Node().SetPosition(position);
  const Ref<Rigidbody> body = object->AddComponent<Rigidbody>();
  body->SetMass(StandardCar::kMass);
  body->SetCenterOfMass(StandardCar::kCenterOfMass);
  const Ref<BoxCollider> box = object->AddComponent<BoxCollider>();
  // The box reaches from 0.03 to 0.22 above the origin, so it clears level ground and leaves the
  // wheels to carry the car.
  box->SetCenter(StandardCar::kBoxCenter);
  box->SetSize(StandardCar::kSize);

  const Ref<CarParam> car = object->AddComponent<CarParam>();
  // Signs that mirror the front right hub, component by component: (-1, 1, -1) turns (0.1, 0.04,
  // 0.2) into the rear left (-0.1, 0.04, -0.2). Their order is the order of `wheels` that the
  // header promises.
  for (const Vector3 corner : {Vector3(-1, 1, 1), Vector3(1, 1, 1), Vector3(-1, 1, -1), Vector3(1, 1, -1)}) {
    car->wheels.push_back(AddWheel(*object, StandardCar::kFrontRightHub * corner));
  }
  return car;
}

Ref<GameObject> Street::AddRoad(std::vector<Vector3> points, bool closed) {
  const SerializedSpline record{.name = "Road", .closed = closed, .points = std::move(points)};
  GameObject& road = Spline::Create(record, nullptr, SerializationSpace::World)->Owner();
  road.AddComponent<RoadOffset>()->Count = 3;
  return road;
}

Ref<GameObject> Street::AddStraightRoad(Vector3 start, float length) {
  return AddRoad({start, start + kForward * length}, /*closed=*/false);
}

Ref<CarParam> Street::AddTrafficCar(const Ref<GameObject>& road, float progress) {
  const Ref<CarParam> car = AddCar();
  car->Owner().SetLayer(Layers::kTrafficCar);
  // The controller goes first, so that target and steering follow its lane change before it decides again.
  car->Owner().SetActive(false);
  car->Owner().AddComponent<AIController>();
  const Ref<AIProgressTracker> tracker = car->Owner().AddComponent<AIProgressTracker>();
  car->Owner().SetActive(true);
  // The tracker needs its road and distance before RereshCar() is called to apply them.
  tracker->SetRoad(road);
  tracker->SetProgressDistance(progress);
  tracker->RereshCar();

  const Ref<TrafficScript> script = GameObject::New("Script")->AddComponent<TrafficScript>();
  script->car = car;
  // Both fields must be set before the next frame, since LateUpdate() checks `car` but uses
  // `tracker` unchecked.
  script->tracker = tracker;
  return car;
}

TrafficLight Street::AddRedLight(Vector3 position, Vector3 heading) {
  const Ref<GameObject> post = GameObject::New("Light");
  // The post looks back at the oncoming traffic, so its local z runs against `heading`.
  post->Node().SetPositionAndRotation(position, LookRotation(-heading));
  AddChild(*post, "red");
  // Off from the start, in keeping with the red lamp that is on.
  AddChild(*post, "green")->SetActive(false);

  const Ref<GameObject> trigger = AddChild(*post, "Trigger");
  trigger->SetLayer(Layers::kTrafficTrigger);
  const Ref<BoxCollider> box = trigger->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  // Along local z the box covers -0.1 to 0, which for the traffic means from `position` to 0.1
  // beyond it. It stands on the ground, 0.5 high, and reaches 0.6 to either side.
  box->SetCenter({0, 0.25f, -0.05f});
  box->SetSize({1.2f, 0.5f, 0.1f});
  return {trigger->Node()};
}

float SpeedUnits(const CarParam& car) { return car.CurrentSpeed() * AIController::SPEED_UNIT; }

}  // namespace ostrada
