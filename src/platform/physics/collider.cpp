/*
 * Turns the size settings of box, ball and capsule colliders into shapes in the simulation, each
 * wrapped in a fixture that the collider owns. `BodyPart` drives this: its `Follow` calls `Enter`
 * or `Move`, and its `Rebuild` calls `Leave`. A fixture is not resized; a changed setting or scale
 * drops it and a new one is made at the next catch-up. `WorldBounds` stays apart from all that and
 * reads the node directly, so it needs no fixture.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/describe.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/simulation/physics_scene.h"

namespace ostrada {

using physics::Pose;

Collider::Collider() = default;
// Defined here because the header only declares `Fixture`, and `unique_ptr` needs the whole type
// to delete it.
Collider::~Collider() = default;

// `pose` is in the body's frame, or in the world's when `body` is null. Without a shape there is
// no fixture, yet `BodyPart` still counts the collider as entered, so `Move` has to check for one.
void Collider::Enter(physics::Body* body, const Pose& pose) {
  std::unique_ptr<physics::Shape> shape = MakeShape(Scale(), body != nullptr);
  if (!shape) return;
  physics::PhysicsScene& scene = physics::PhysicsScene::Get();
  // Given once and kept through every rebuild, so changing a setting does not alter a collider's
  // place in the order.
  if (serial_ == 0) serial_ = scene.NextSerial();
  // A pose carries no scale, so the center is scaled here: a center of (1, 0, 0) at scale (2, 1,
  // 1) lies 2 units along the node's x.
  fixture_ = std::make_unique<physics::Fixture>(scene.simulation, *this, std::move(shape), is_trigger_, body,
                                                pose * Pose{center_ * Scale()});
}

void Collider::Move(physics::Body*, const Pose& pose) {
  if (fixture_) fixture_->SetPose(pose * Pose{center_ * Scale()});
}

void Collider::Leave(physics::Body*) { fixture_ = nullptr; }

Bounds BoxCollider::WorldBounds() const {
  return Bounds::FromSize(Center(), glm::abs(size_)).Transformed(Node().LocalToWorld());
}

std::unique_ptr<physics::Shape> BoxCollider::MakeShape(Vector3 scale, bool) { return physics::MakeBox(size_ * scale); }

// Reads `LossyScale` and not `Scale()`, which is renewed only when the collider follows its node
// and so may be old while it is disabled.
Bounds SphereCollider::WorldBounds() const {
  return {Node().TransformPoint(Center()), Vector3(ScaledRadius(Node().LossyScale()))};
}

std::unique_ptr<physics::Shape> SphereCollider::MakeShape(Vector3 scale, bool) {
  return physics::MakeSphere(ScaledRadius(scale));
}

// The absolute value lets a mirrored node count by its size: radius 0.5 at scale (1, -3, 2) gives
// 1.5.
float SphereCollider::ScaledRadius(Vector3 scale) const {
  scale = glm::abs(scale);
  return radius_ * std::max({scale.x, scale.y, scale.z});
}

// `direction_` indexes the components of vectors, so a number outside 0 to 2 must be refused
// before it is stored.
void CapsuleCollider::SetDirection(int direction) {
  if (direction < 0 || direction > 2) throw Error("a capsule's direction is 0, 1 or 2, not {}", direction);
  Change(direction_, direction);
}

Bounds CapsuleCollider::WorldBounds() const {
  const Vector3 scale = Node().LossyScale();
  const float radius = ScaledRadius(scale);
  Vector3 half_line(0);
  // Reaches from the middle to the center of one round end. Radius 0.5 and height 2 along y give
  // (0, 0.5, 0), and with the radius added below, extents of (0.5, 1, 0.5). A height below the
  // diameter gives 0, which leaves a ball.
  half_line[direction_] = std::max(ScaledHeight(scale) / 2 - radius, 0.0f);
  return {Node().TransformPoint(Center()), glm::abs(Node().TransformDirection(half_line)) + radius};
}

std::unique_ptr<physics::Shape> CapsuleCollider::MakeShape(Vector3 scale, bool) {
  return physics::MakeCapsule(ScaledRadius(scale), ScaledHeight(scale), direction_);
}

// Picks the two axes across the length: for direction 1 these are z and x. At scale (2, 5, 3) a
// radius of 0.5 becomes 1.5, while the 5 goes to the height alone.
float CapsuleCollider::ScaledRadius(Vector3 scale) const {
  scale = glm::abs(scale);
  return radius_ * std::max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
}

void Describe(TypeBuilder<Collider>& type) {
  type.About(
          "A shape that rays hit and bodies meet, on its object's layer; its sizes are in its node's space, scaled with it.")
      .Base<Behaviour>()
      .Field("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger)
      .Note("A trigger stops nothing but rays, and tells the behaviours beside it what is inside it.")
      .Field("center", &Collider::Center, &Collider::SetCenter)
      .Note("In the node's space.")
      .ReadOnly("bounds", &Collider::WorldBounds)
      .Note("The box around it in the world, also while it is disabled.")
      .ReadOnly("attachedRigidbody", &Collider::AttachedRigidbody)
      .Note("The nearest rigid body on its node or above it, which carries it; nil for a collider fixed in the world.");
}
OSTRADA_REGISTER_ENGINE(Collider);

void Describe(TypeBuilder<BoxCollider>& type) {
  type.About("A box-shaped collider.").Base<Collider>().Field("size", &BoxCollider::Size, &BoxCollider::SetSize);
}
OSTRADA_REGISTER_ENGINE(BoxCollider);

void Describe(TypeBuilder<SphereCollider>& type) {
  type.About("A ball-shaped collider, which stays round: the largest of its node's scales applies.")
      .Base<Collider>()
      .Field("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
}
OSTRADA_REGISTER_ENGINE(SphereCollider);

void Describe(TypeBuilder<CapsuleCollider>& type) {
  type.About("A collider shaped as a cylinder with round ends, which stays round across its length.")
      .Base<Collider>()
      .Field("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius)
      .Field("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight)
      .Note("From tip to tip.")
      .Field("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection)
      .Note("The axis that it lies along: 0 for x, 1 for y, 2 for z; another number raises.");
}
OSTRADA_REGISTER_ENGINE(CapsuleCollider);

}  // namespace ostrada
