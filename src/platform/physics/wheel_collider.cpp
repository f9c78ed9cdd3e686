/*
 * Feeds a node's wheel settings into the simulation's wheel model, and turns the model's hub back
 * into a world pose. The setters here check their values; suspension and brake settings go
 * straight into the model, which reads them afresh in a step, while the center reaches it only
 * through Move. Move mounts the model on a body and Leave takes it off again, after which the body
 * no longer holds a pointer to it. The Describe functions at the end list the names, accessors and
 * notes of the curve, the spring and the wheel.
 */
#include "platform/physics/wheel_collider.h"

#include "platform/describe.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/simulation/simulation.h"

namespace ostrada {

using physics::Pose;

void WheelCollider::SetCenter(Vector3 center) {
  center_ = Checked("center", center);
  // The center is not among the model's settings: the mount that the body holds stays as it was
  // until Move runs again, though GetWorldPose uses the new center at once.
  FallBehind();
}

void WheelCollider::SetSuspensionDistance(float distance) {
  // Zero is allowed: the model divides by the travel only when it is above 0, and the hub then
  // stays at its rest position.
  model_.settings.suspensionDistance = Checked("suspensionDistance", distance, 0);
}

void WheelCollider::SetSuspensionSpring(JointSpring spring) {
  // The target must stay within 0 to 1 because the hub's lift is clamped between -target and 1 -
  // target: at 0.25 it can drop a quarter of the travel and rise three quarters.
  model_.settings.suspension = {Checked("spring", spring.spring, 0), Checked("damper", spring.damper, 0),
                                Checked("targetPosition", spring.targetPosition, 0, 1)};
}

void WheelCollider::SetBrakeTorque(float torque) {
  // An infinite torque is a common way to ask for a locked wheel.
  model_.settings.brakeTorque = Checked("brakeTorque", std::min(torque, kLargest), 0);
}

WheelFrictionCurve WheelCollider::CheckedCurve(WheelFrictionCurve curve) {
  // Each value is checked alone, not the order of the two slips. With an extremum at 0.4 and an
  // asymptote at 0.2, a slip of 0.5 goes straight to the asymptote's value.
  return {Checked("extremumSlip", curve.extremumSlip, 0), Checked("extremumValue", curve.extremumValue, 0),
          Checked("asymptoteSlip", curve.asymptoteSlip, 0), Checked("asymptoteValue", curve.asymptoteValue, 0),
          Checked("stiffness", curve.stiffness, 0)};
}

std::tuple<Vector3, Quaternion> WheelCollider::GetWorldPose() const {
  // The rest pose comes from the node as it is now, not from the mount. The hub's lift is already
  // scaled: half of a scaled travel of 0.2 moves it 0.1 along the node's up.
  const Pose hub = Pose{Node().TransformPoint(center_), Node().Rotation()} * model_.Hub();
  return {hub.position, hub.rotation};
}

void WheelCollider::Move(physics::Body* body, const Pose& pose) {
  // A pose carries no scale, so the center is scaled by hand. The absolute value keeps radius and
  // travel positive on a mirrored node: a y scale of -2 turns a center height of 0.5 into -1, but
  // a radius of 0.3 into 0.6.
  if (body) body->SetWheel(model_, pose * Pose{center_ * Scale()}, glm::abs(Scale().y));
}

// The body keeps a plain pointer to the model, so this must run before the wheel ends. The reset
// happens even without a body and clears spin, slip and ground, but keeps the settings and the
// angle the wheel has turned to.
void WheelCollider::Leave(physics::Body* body) {
  if (body) body->RemoveWheel(model_);
  model_.Reset();
}

void Describe(TypeBuilder<WheelFrictionCurve>& type) {
  // With an extremum of 1 at slip 0.4, an asymptote of 0.5 at 0.8 and a stiffness of 2, a slip of
  // 0.6 is halfway down: 0.75 times 2 caps the tyre's impulse at 1.5 times its load.
  type.About(
          "How a tyre's grip follows its slip: the coefficient rises to the extremum, eases to the asymptote and stays there.")
      .Constructor<>()
      .Note("Every value starts at 0.")
      .Field("extremumSlip", &WheelFrictionCurve::extremumSlip)
      .Note("A slip is the speed at which the tyre slides as a share of the speed at which it travels.")
      .Field("extremumValue", &WheelFrictionCurve::extremumValue)
      .Note("The coefficient of friction at the extremum, as asymptoteValue is at the asymptote.")
      .Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
      .Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
      .Field("stiffness", &WheelFrictionCurve::stiffness)
      .Note("Multiplies both values.");
}
OSTRADA_REGISTER_ENGINE(WheelFrictionCurve);

void Describe(TypeBuilder<JointSpring>& type) {
  // The spring's force comes on top of the preload: at 20000, a hub 0.01 above its target is
  // pushed down by 200 newtons more, before damping.
  type.About(
          "A wheel's suspension, preloaded with the wheel's share of the weight so that a standing vehicle rests at its target.")
      .Constructor<>()
      .Note("Every value starts at 0.")
      .Field("spring", &JointSpring::spring)
      .Note("Newtons for each unit of travel away from the target.")
      .Field("damper", &JointSpring::damper)
      .Note("Newtons for each unit a second of travel.")
      .Field("targetPosition", &JointSpring::targetPosition)
      .Note("Where a standing vehicle rests, whatever its mass: from 0, fully extended, to 1, fully compressed.");
}
OSTRADA_REGISTER_ENGINE(JointSpring);

void Describe(TypeBuilder<WheelCollider>& type) {
  // Mass counts only as a disc's inertia: 20 kilograms at a scaled radius of 0.5 give 2.5, so a
  // motor torque of 100 over 0.02 seconds adds 0.8 radians a second before damping, brake and
  // tyre.
  type.About(
          "A sprung, driven, braked and steered wheel of the rigid body above it, which stands on every solid collider but its body's.")
      .Base<Behaviour>()
      .Field("center", &WheelCollider::Center, &WheelCollider::SetCenter)
      .Note("Where the hub of a standing vehicle's wheel is, in the node's space.")
      .Field("radius", &WheelCollider::Radius, &WheelCollider::SetRadius)
      .Note("In units, times the node's y scale, as suspensionDistance is.")
      .Field("mass", &WheelCollider::Mass, &WheelCollider::SetMass)
      .Note("In kilograms: it resists changes of spin, as a disc's would, and adds nothing to the vehicle's weight.")
      .Field("wheelDampingRate", &WheelCollider::WheelDampingRate, &WheelCollider::SetWheelDampingRate)
      .Note("Newton-metres against the spin, for each radian a second.")
      .Field("suspensionDistance", &WheelCollider::SuspensionDistance, &WheelCollider::SetSuspensionDistance)
      .Note("The suspension's travel.")
      .Field("suspensionSpring", &WheelCollider::SuspensionSpring, &WheelCollider::SetSuspensionSpring)
      .Field("forwardFriction", &WheelCollider::ForwardFriction, &WheelCollider::SetForwardFriction)
      .Note("Grip along the tyre's way, against sliding while it drives or brakes.")
      .Field("sidewaysFriction", &WheelCollider::SidewaysFriction, &WheelCollider::SetSidewaysFriction)
      .Note("Grip across the tyre, against sliding sideways.")
      .Property("motorTorque", &WheelCollider::MotorTorque, &WheelCollider::SetMotorTorque)
      .Note("In newton-metres (kilograms and units); negative drives backwards.")
      .Property("brakeTorque", &WheelCollider::BrakeTorque, &WheelCollider::SetBrakeTorque)
      .Note("In newton-metres, 0 or more: it stops the wheel and never turns it backwards. math.huge locks it.")
      .Property("steerAngle", &WheelCollider::SteerAngle, &WheelCollider::SetSteerAngle)
      .Note("In degrees to the right; negative steers left.")
      .ReadOnly("rpm", &WheelCollider::Rpm)
      .Note("Turns a minute; negative when it turns backwards.")
      .ReadOnly("isGrounded", &WheelCollider::IsGrounded)
      .ReadOnly("attachedRigidbody", &WheelCollider::AttachedRigidbody)
      .Note("The body that the wheel belongs to; without one the wheel does nothing.")
      .Method("GetWorldPose", &WheelCollider::GetWorldPose)
      .Note("Two values: the hub's position and rotation in the world, with suspension, steering and spin.");
}
OSTRADA_REGISTER_ENGINE(WheelCollider);

}  // namespace ostrada
