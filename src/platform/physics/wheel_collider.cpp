#include "platform/physics/wheel_collider.h"

#include "platform/describe.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/simulation/simulation.h"

namespace ostrada {

using physics::Pose;

void WheelCollider::SetCenter(Vector3 center) {
  center_ = Checked("center", center);
  FallBehind();
}

void WheelCollider::SetSuspensionDistance(float distance) {
  model_.settings.suspensionDistance = Checked("suspensionDistance", distance, 0);
}

void WheelCollider::SetSuspensionSpring(JointSpring spring) {
  model_.settings.suspension = {Checked("spring", spring.spring, 0), Checked("damper", spring.damper, 0),
                                Checked("targetPosition", spring.targetPosition, 0, 1)};
}

void WheelCollider::SetBrakeTorque(float torque) {
  // An infinite torque is a common way to ask for a locked wheel.
  model_.settings.brakeTorque = Checked("brakeTorque", std::min(torque, kLargest), 0);
}

WheelFrictionCurve WheelCollider::CheckedCurve(WheelFrictionCurve curve) {
  return {Checked("extremumSlip", curve.extremumSlip, 0), Checked("extremumValue", curve.extremumValue, 0),
          Checked("asymptoteSlip", curve.asymptoteSlip, 0), Checked("asymptoteValue", curve.asymptoteValue, 0),
          Checked("stiffness", curve.stiffness, 0)};
}

std::tuple<Vector3, Quaternion> WheelCollider::GetWorldPose() const {
  const Pose hub = Pose{Node().TransformPoint(center_), Node().Rotation()} * model_.Hub();
  return {hub.position, hub.rotation};
}

void WheelCollider::Move(physics::Body* body, const Pose& pose) {
  if (body) body->SetWheel(model_, pose * Pose{center_ * Scale()}, glm::abs(Scale().y));
}

void WheelCollider::Leave(physics::Body* body) {
  if (body) body->RemoveWheel(model_);
  model_.Reset();
}

void Describe(TypeBuilder<WheelFrictionCurve>& type) {
  type.Constructor<>()
      .Field("extremumSlip", &WheelFrictionCurve::extremumSlip)
      .Field("extremumValue", &WheelFrictionCurve::extremumValue)
      .Field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
      .Field("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
      .Field("stiffness", &WheelFrictionCurve::stiffness);
}
OSTRADA_REGISTER_ENGINE(WheelFrictionCurve);

void Describe(TypeBuilder<JointSpring>& type) {
  type.Constructor<>()
      .Field("spring", &JointSpring::spring)
      .Field("damper", &JointSpring::damper)
      .Field("targetPosition", &JointSpring::targetPosition);
}
OSTRADA_REGISTER_ENGINE(JointSpring);

void Describe(TypeBuilder<WheelCollider>& type) {
  type.Base<Behaviour>()
      .Field("center", &WheelCollider::Center, &WheelCollider::SetCenter)
      .Field("radius", &WheelCollider::Radius, &WheelCollider::SetRadius)
      .Field("mass", &WheelCollider::Mass, &WheelCollider::SetMass)
      .Field("wheelDampingRate", &WheelCollider::WheelDampingRate, &WheelCollider::SetWheelDampingRate)
      .Field("suspensionDistance", &WheelCollider::SuspensionDistance, &WheelCollider::SetSuspensionDistance)
      .Field("suspensionSpring", &WheelCollider::SuspensionSpring, &WheelCollider::SetSuspensionSpring)
      .Field("forwardFriction", &WheelCollider::ForwardFriction, &WheelCollider::SetForwardFriction)
      .Field("sidewaysFriction", &WheelCollider::SidewaysFriction, &WheelCollider::SetSidewaysFriction)
      .Property("motorTorque", &WheelCollider::MotorTorque, &WheelCollider::SetMotorTorque)
      .Property("brakeTorque", &WheelCollider::BrakeTorque, &WheelCollider::SetBrakeTorque)
      .Property("steerAngle", &WheelCollider::SteerAngle, &WheelCollider::SetSteerAngle)
      .ReadOnly("rpm", &WheelCollider::Rpm)
      .ReadOnly("isGrounded", &WheelCollider::IsGrounded)
      .ReadOnly("attachedRigidbody", &WheelCollider::AttachedRigidbody)
      .Method("GetWorldPose", &WheelCollider::GetWorldPose);
}
OSTRADA_REGISTER_ENGINE(WheelCollider);

}  // namespace ostrada
