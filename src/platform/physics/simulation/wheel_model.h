#pragma once

#include <optional>
#include <span>

#include <glm/mat3x3.hpp>

#include "platform/physics/simulation/pose.h"
#include "platform/physics/wheel_settings.h"

namespace ostrada::physics {

/// The body that wheels carry, in world space, for the length of one step.
struct Chassis {
  float mass;
  glm::mat3 inverse_inertia;
  Vector3 center_of_mass;
  Quaternion rotation;
  Vector3 velocity;  ///< With this step's gravity already in it, so that the wheels can cancel that too.
  Vector3 angular_velocity;
};

/// Where a wheel's suspension ray met the ground.
struct GroundContact {
  Vector3 point;
  Vector3 normal;
  Vector3 velocity;  ///< Of the ground.
  float distance;    ///< Along the ray.
};

/// One wheel: a sprung ray with a spinning tyre at its end.
///
/// Spring, damper, brake and tyre are all solved for the velocities at the end of the step. Cars here are so small for
/// their mass that forces taken from its start would make them shake; this way no setting can.
class WheelModel {
 public:
  WheelSettings settings;

  /// Says where in the world the hub rests, and by how much the settings' lengths are scaled.
  void Place(const Pose& rest, float scale) {
    rest_ = rest;
    scale_ = scale;
  }

  /// The ray that looks for the ground: from the top of the wheel fully compressed to its bottom fully extended.
  Ray SuspensionRay() const;
  float SuspensionRayLength() const { return Travel() + 2 * Radius(); }
  void SetGround(const std::optional<GroundContact>& ground) { ground_ = ground; }

  /// Changes the chassis's velocities by what its placed wheels do in `seconds`, and spins them on.
  static void Step(Chassis& chassis, std::span<WheelModel* const> wheels, float gravity, float seconds);

  /// Stops the wheel and forgets the ground.
  void Reset();

  bool IsGrounded() const { return ground_.has_value(); }
  float Rpm() const;

  /// The hub as the suspension, the steering and the spin have moved it from its rest pose.
  Pose Hub() const;

 private:
  /// One direction in which the ground pushes on the chassis at the contact.
  struct Axis {
    Vector3 direction{0};
    Vector3 lever{0};        ///< The torque of a unit force.
    Vector3 turn{0};         ///< The angular velocity that a unit impulse adds.
    float inverse_mass = 0;  ///< The speed along the axis that a unit impulse adds.
    float ground_speed = 0;
    float impulse = 0;  ///< Kept from step to step as the next first guess, which is exact for a vehicle at rest.

    void Aim(const Chassis& chassis, const GroundContact& ground, Vector3 along);
    float Speed(const Chassis& chassis) const;
    float SpeedWithoutImpulse(const Chassis& chassis) const { return Speed(chassis) - impulse * inverse_mass; }
    void Push(Chassis& chassis, float amount) const;
    void SetImpulse(Chassis& chassis, float total);
  };

  /// What a friction curve allows along one axis in this step.
  struct Grip {
    float coefficient = 0;
    float give = 0;  ///< The speed at which the tyre creeps for each unit of impulse over load.
  };

  static void ShareWeight(const Chassis& chassis, std::span<WheelModel* const> wheels, float gravity);
  static Grip GripAt(const WheelFrictionCurve& curve, float slip, float rolling_speed);

  float Radius() const { return settings.radius * scale_; }
  float Travel() const { return settings.suspensionDistance * scale_; }
  Quaternion Steering() const { return glm::angleAxis(glm::radians(settings.steerAngle), kUp); }

  void Prepare(const Chassis& chassis, float seconds);
  void SolveSuspension(Chassis& chassis, float seconds);
  void SolveSideways(Chassis& chassis);
  void SolveForward(Chassis& chassis);
  void Finish(const Chassis& chassis, float seconds);

  Pose rest_;
  float scale_ = 1;
  std::optional<GroundContact> ground_;

  float spin_ = 0;   ///< Radians a second.
  float angle_ = 0;  ///< Radians.
  float lift_ = 0;   ///< How far the hub is above its rest position, as a share of the travel.
  float forward_slip_ = 0;
  float sideways_slip_ = 0;
  Axis normal_, forward_, sideways_;

  // Valid during a step.
  float preload_ = 0;
  float compression_ = 0;  ///< Beyond the rest position.
  float spin_inertia_ = 0;
  float spin_momentum_ = 0;
  float brake_impulse_ = 0;
  Grip forward_grip_, sideways_grip_;
};

}  // namespace ostrada::physics
