/*
 * Keeps components in step with their nodes lazily. A move or a rebuild only puts the component on
 * the scene's list of stragglers, and `Follow` does the work later. For a `BodyPart` that means
 * finding its carrier, working out its pose in the carrier's frame, and entering or moving.
 */
#include "platform/physics/physics_component.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/rigidbody.h"
#include "platform/physics/simulation/physics_scene.h"

namespace ostrada {

using physics::PhysicsScene;
using physics::Pose;

void PhysicsComponent::OnEnable() {
  node_ = &Node();
  // Must be set before `FallBehind`, which ignores a component that is not present.
  present_ = true;
  Node().AddListener(*this);
  FallBehind();
}

void PhysicsComponent::OnDisable() {
  present_ = false;
  Node().RemoveListener(*this);
}

float PhysicsComponent::Checked(std::string_view setting, float value, float least, float most) {
  // Tested before clamping, which would quietly turn infinity into `most`. A finite value out of
  // range is no error: a radius of -1 becomes 0.
  if (!std::isfinite(value)) throw Error("{} must be a finite number", setting);
  return std::clamp(value, least, most);
}

Vector3 PhysicsComponent::Checked(std::string_view setting, Vector3 value) {
  if (!IsFinite(value)) throw Error("{} must be a finite vector", setting);
  return glm::clamp(value, -kLargest, kLargest);
}

void PhysicsComponent::FallBehind() {
  // The exchange lists a component once, however often its node moves before the next catch-up.
  if (present_ && !std::exchange(behind_, true)) PhysicsScene::Get().AddStraggler(*this);
}

bool PhysicsComponent::Rescale() {
  constexpr float kRounding = 1e-4f;  // Turning a node disturbs the last digits of its scale in the world.
  Vector3 scale = Node().LossyScale();
  scale = IsFinite(scale) ? glm::clamp(scale, -kLargest, kLargest) : Vector3(0);
  // The tolerance is relative and taken per axis: a scale of 2 may drift by 0.0002. It is measured
  // from the last accepted scale, so small changes cannot add up unnoticed.
  if (glm::all(glm::lessThanEqual(glm::abs(scale - scale_), glm::abs(scale_) * kRounding))) return false;
  scale_ = scale;
  return true;
}

void BodyPart::OnDisable() {
  // Comes first so that `Rebuild` takes the part out without listing it to enter again.
  PhysicsComponent::OnDisable();
  Rebuild();
}

Ref<Rigidbody> BodyPart::AttachedRigidbody() const {
  for (const Transform* node = &Node(); node; node = node->Parent()) {
    if (Ref<Rigidbody> body = node->GetComponent<Rigidbody>(); body && body->body_) return body;
  }
  return nullptr;
}

void BodyPart::Rebuild() {
  // `Leave` needs the body, so it runs before `carrier_` is cleared.
  if (std::exchange(entered_, false)) Leave(CarryingBody());
  if (carrier_) std::erase(std::exchange(carrier_, nullptr)->parts_, this);
  FallBehind();
}

void BodyPart::Follow() {
  // After a change of scale the part leaves here and enters again further down, in the same call
  // and with the new scale.
  if (Rescale() && entered_) Rebuild();
  if (entered_) return Move(CarryingBody(), PoseOnCarrier());

  carrier_ = AttachedRigidbody().Get();
  if (carrier_) carrier_->parts_.push_back(this);
  Enter(CarryingBody(), PoseOnCarrier());
  entered_ = true;
}

bool BodyPart::IsCarriedAlong() const { return entered_ && carrier_ && carrier_->showing_; }

physics::Body* BodyPart::CarryingBody() const { return carrier_ ? carrier_->body_.get() : nullptr; }

/// From the local transforms, so that the answer is the same to the last bit wherever the carrier has gone.
Pose BodyPart::PoseOnCarrier() const {
  const Pose in_world = NodePose();  // Read in any case: a node tells of a move only once it has been read.
  if (!carrier_) return in_world;
  Pose pose;
  // Climbs to the carrier, whose own position and rotation stay out. A part at (1, 0, 0) below a
  // node at (0, 3, 0) with scale 2 comes to (2, 3, 0), before the carrier's scale is applied.
  for (const Transform* node = &Node(); node != &carrier_->Node(); node = node->Parent()) {
    pose.position *= node->LocalScale();
    pose = Pose{node->LocalPosition(), node->LocalRotation()} * pose;
  }
  pose.position *= carrier_->CurrentScale();
  return pose;
}

}  // namespace ostrada
