#pragma once

namespace ostrada {

/// How a tyre's grip depends on its slip: the speed at which it slides as a share of the speed at which it travels.
/// The coefficient of friction rises from nothing to the extremum, eases to the asymptote and stays there.
struct WheelFrictionCurve {
  float extremumSlip = 0;
  float extremumValue = 0;
  float asymptoteSlip = 0;
  float asymptoteValue = 0;
  float stiffness = 0;  ///< Multiplies both values.

  bool operator==(const WheelFrictionCurve&) const = default;
};

/// A wheel's suspension. It is preloaded with the wheel's share of the vehicle's weight, so a standing vehicle rests at
/// `targetPosition` whatever its mass; the spring decides how far braking, corners and bumps move it from there.
struct JointSpring {
  float spring = 0;          ///< Force for each unit of travel.
  float damper = 0;          ///< Force for each unit a second.
  float targetPosition = 0;  ///< From 0, fully extended, to 1, fully compressed.

  bool operator==(const JointSpring&) const = default;
};

/// All that can be set on a wheel. The defaults suit a car of mass 1500 that is 0.63 long.
struct WheelSettings {
  float radius = 0.04f;
  float mass = 20;            ///< Resists changes of spin, as a disc's would. It adds nothing to the vehicle's weight.
  float dampingRate = 0.25f;  ///< Torque against the spin, for each radian a second.
  float suspensionDistance = 0.03f;
  JointSpring suspension{150000, 9000, 0.5f};
  WheelFrictionCurve forwardFriction{0.4f, 1, 0.8f, 0.6f, 1};
  WheelFrictionCurve sidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};
  float motorTorque = 0;
  float brakeTorque = 0;
  float steerAngle = 0;  ///< Degrees to the right.
};

}  // namespace ostrada
