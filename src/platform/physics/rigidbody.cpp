/*
 * Ties a node to a body in the simulation, in both directions. `Follow` sends the node's pose to
 * the body when something else moved the node, and `Show` writes the body's pose to the node.
 * `shown_` holds the pose both sides last agreed on and tells the two cases apart. Settings are
 * kept in the component and passed on as a whole, so they can be set with or without a body.
 */
#include "platform/physics/rigidbody.h"

#include "platform/describe.h"
#include "platform/physics/simulation/physics_scene.h"
#include "platform/scoped.h"

namespace ostrada {
namespace {

using physics::PhysicsScene;

constexpr float kLeastMass = 1e-6f;

}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
  PhysicsComponent::OnEnable();
  // The body starts from this same pose, so the first `Follow` finds nothing to send unless the
  // node moves in between.
  shown_ = NodePose();
  body_ = std::make_unique<physics::Body>(PhysicsScene::Get().simulation, Settings(), shown_);
  // Velocities set while there was no body wait in the `first_` fields. They are handed over only
  // once `body_` exists, since the setter would otherwise store them again, and they are cleared
  // so that the next enabling does not repeat them.
  SetVelocity(std::exchange(first_velocity_, Vector3(0)));
  SetAngularVelocity(std::exchange(first_angular_velocity_, Vector3(0)));
  PhysicsScene::Get().AddBody(*this);
  // Parts that stood fixed in the world, or hung on a body further up, leave and look for their
  // carrier anew.
  ClaimParts(Node());
}

// The parts go first, while the body that they leave still exists. Each `Rebuild` takes its part
// off `parts_`, which ends the loop. When they next follow, they find a body further up or become
// fixed in the world. The body's velocity is lost with it.
void Rigidbody::OnDisable() {
  PhysicsComponent::OnDisable();
  while (!parts_.empty()) parts_.back()->Rebuild();
  PhysicsScene::Get().RemoveBody(*this);
  body_ = nullptr;
}

// Goes below nodes with a body of their own too; the parts there are rebuilt but find that nearer
// body again.
void Rigidbody::ClaimParts(const Transform& node) {
  node.Owner().ForEachComponent<BodyPart>([](BodyPart& part) { part.Rebuild(); });
  for (const Transform* child : node.Children()) ClaimParts(*child);
}

void Rigidbody::SetMass(float mass) {
  // A mass of 0 or less becomes `kLeastMass`, so the body never gets a mass of zero.
  mass_ = Checked("mass", mass, kLeastMass);
  Configure();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = Checked("drag", drag, 0);
  Configure();
}

void Rigidbody::SetAngularDrag(float drag) {
  angular_drag_ = Checked("angularDrag", drag, 0);
  Configure();
}

void Rigidbody::SetUseGravity(bool use_gravity) {
  use_gravity_ = use_gravity;
  Configure();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  kinematic_ = kinematic;
  Configure();
}

Vector3 Rigidbody::CenterOfMass() const {
  if (!body_) return center_of_mass_.value_or(Vector3(0));
  // Colliders still waiting to enter or move would be missing from the computed center.
  PhysicsScene::Get().CatchUp();
  return body_->CenterOfMass();
}

void Rigidbody::SetCenterOfMass(std::optional<Vector3> center) {
  center_of_mass_ = center ? std::optional(Checked("centerOfMass", *center)) : std::nullopt;
  Configure();
}

Vector3 Rigidbody::Velocity() const { return body_ ? body_->Velocity() : first_velocity_; }
Vector3 Rigidbody::AngularVelocity() const { return body_ ? body_->AngularVelocity() : first_angular_velocity_; }

void Rigidbody::SetVelocity(Vector3 velocity) {
  // Checked before the cases part, so a value that is not finite raises even on a kinematic body,
  // where a valid one is ignored.
  velocity = Checked("velocity", velocity);
  if (!body_) {
    first_velocity_ = velocity;
  } else if (!kinematic_) {
    body_->SetVelocity(velocity);
  }
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
  velocity = Checked("angularVelocity", velocity);
  if (!body_) {
    first_angular_velocity_ = velocity;
  } else if (!kinematic_) {
    body_->SetAngularVelocity(velocity);
  }
}

void Rigidbody::Follow() {
  // A pose that `Show` wrote equals `shown_` and is not sent back. Otherwise a node shown between
  // two steps would pull its body back to that earlier pose.
  if (const physics::Pose pose = NodePose(); pose != shown_) {
    shown_ = pose;
    body_->SetPose(pose);
  }
}

// Unlike a part, the body stays in the simulation when its node changes parent; only the scene's
// order of bodies is dropped.
void Rigidbody::OnReparented() { PhysicsScene::Get().ForgetBodyOrder(); }

physics::BodySettings Rigidbody::Settings() const {
  // The values are matched by position, so their order must be that of the members of
  // `BodySettings`; swapping the two drags would still compile.
  return {mass_, drag_, angular_drag_, use_gravity_, kinematic_, center_of_mass_};
}

void Rigidbody::Configure() {
  if (body_) body_->Configure(Settings());
}

Vector3 Rigidbody::CurrentScale() {
  // The body's own `Follow` does not look at the scale, so it is renewed here, when a part asks
  // for it.
  Rescale();
  return Scale();
}

void Rigidbody::Show(float progress) {
  // A kinematic body takes its pose from the node, so there is nothing to write back.
  if (kinematic_) return;
  const physics::Pose pose = body_->PoseDuringStep(progress);
  {
    // While this is set, `IsCarriedAlong` holds for the parts that have entered, and their nodes'
    // moves do not list them as stragglers: their poses on the body have not changed.
    const Scoped showing(showing_, true);
    node_->SetPositionAndRotation(pose.position, pose.rotation);
  }
  // Read back from the node and not copied from `pose`, because a pose stored relative to a parent
  // may return with other last digits, and `Follow` would take any difference for a move.
  shown_ = NodePose();
  // Read, since a node tells of its next move only once it has been read since the last.
  for (const BodyPart* part : parts_) part->node_->Position();
}

// `centerOfMass` and `chosenCenterOfMass` share one setter, but reading `centerOfMass` goes
// through `CenterOfMass`, which asks the body for the point in use.
void Describe(TypeBuilder<Rigidbody>& type) {
  type.About("Makes its node a body that the physics moves, with the colliders and wheels on and below it.")
      .Base<Behaviour>()
      .Field("mass", &Rigidbody::Mass, &Rigidbody::SetMass)
      .Note("In kilograms; at least 0.000001.")
      .Field("drag", &Rigidbody::Drag, &Rigidbody::SetDrag)
      .Note("The share of its velocity that it loses in a second; 0 or more.")
      .Field("angularDrag", &Rigidbody::AngularDrag, &Rigidbody::SetAngularDrag)
      .Note("The share of its angular velocity that it loses in a second; 0 or more.")
      .Field("useGravity", &Rigidbody::UseGravity, &Rigidbody::SetUseGravity)
      .Note("Gravity pulls at 9.81 units a second squared, down the world's y.")
      .Field("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic)
      .Note("A kinematic body goes only where its node is put, and pushes others aside.")
      .Field("interpolate", &Rigidbody::Interpolate, &Rigidbody::SetInterpolate)
      .Note(
          "From the late updates on, the node shows the body between its last two steps, so that a following camera glides.")
      .Field("chosenCenterOfMass", &Rigidbody::ChosenCenterOfMass, &Rigidbody::SetCenterOfMass)
      .SceneOnly()
      .Property("centerOfMass", &Rigidbody::CenterOfMass, &Rigidbody::SetCenterOfMass)
      .Note("Along the node's axes, unscaled; the middle of the solid colliders until set, and again after nil.")
      .Property("velocity", &Rigidbody::Velocity, &Rigidbody::SetVelocity)
      .Note("In world units a second, along the world's axes. Setting it on a kinematic body does nothing.")
      .Property("angularVelocity", &Rigidbody::AngularVelocity, &Rigidbody::SetAngularVelocity)
      .Note("In radians a second, about the world's axes. Setting it on a kinematic body does nothing.");
}
OSTRADA_REGISTER_ENGINE(Rigidbody);

}  // namespace ostrada
