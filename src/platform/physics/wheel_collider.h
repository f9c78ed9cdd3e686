#pragma once

#include <tuple>

#include "platform/physics/physics_component.h"
#include "platform/physics/simulation/wheel_model.h"

namespace ostrada {

/// A sprung, driven, braked and steered wheel of the rigid body above it; without one it does nothing. It stands on
/// every solid collider but its own body's, and is itself hit by nothing. Lengths follow the node's y scale. See
/// `WheelSettings` for what each value does.
class WheelCollider final : public BodyPart {
 public:
  /// Where the hub of a standing vehicle's wheel is, in the node's space.
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 center);

  float Radius() const { return model_.settings.radius; }
  void SetRadius(float radius) { model_.settings.radius = Checked("radius", radius, 0); }
  float Mass() const { return model_.settings.mass; }
  void SetMass(float mass) { model_.settings.mass = Checked("mass", mass, 0); }
  float WheelDampingRate() const { return model_.settings.dampingRate; }
  void SetWheelDampingRate(float rate) { model_.settings.dampingRate = Checked("wheelDampingRate", rate, 0); }

  float SuspensionDistance() const { return model_.settings.suspensionDistance; }
  void SetSuspensionDistance(float distance);
  JointSpring SuspensionSpring() const { return model_.settings.suspension; }
  void SetSuspensionSpring(JointSpring spring);

  WheelFrictionCurve ForwardFriction() const { return model_.settings.forwardFriction; }
  void SetForwardFriction(WheelFrictionCurve curve) { model_.settings.forwardFriction = CheckedCurve(curve); }
  WheelFrictionCurve SidewaysFriction() const { return model_.settings.sidewaysFriction; }
  void SetSidewaysFriction(WheelFrictionCurve curve) { model_.settings.sidewaysFriction = CheckedCurve(curve); }

  float MotorTorque() const { return model_.settings.motorTorque; }
  void SetMotorTorque(float torque) { model_.settings.motorTorque = Checked("motorTorque", torque, -kLargest); }
  float BrakeTorque() const { return model_.settings.brakeTorque; }
  void SetBrakeTorque(float torque);
  float SteerAngle() const { return model_.settings.steerAngle; }
  void SetSteerAngle(float degrees) { model_.settings.steerAngle = Checked("steerAngle", degrees, -kLargest); }

  /// Negative when it turns backwards.
  float Rpm() const { return model_.Rpm(); }
  bool IsGrounded() const { return model_.IsGrounded(); }

  /// The hub's position and rotation, with suspension, steering and spin: where a model of the wheel belongs.
  std::tuple<Vector3, Quaternion> GetWorldPose() const;

 private:
  static WheelFrictionCurve CheckedCurve(WheelFrictionCurve curve);

  void Enter(physics::Body* body, const physics::Pose& pose) override { Move(body, pose); }
  void Move(physics::Body* body, const physics::Pose& pose) override;
  void Leave(physics::Body* body) override;

  Vector3 center_{0};
  physics::WheelModel model_;
};

}  // namespace ostrada
