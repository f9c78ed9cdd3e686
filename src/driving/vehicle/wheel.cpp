/*
 * Turns a visible wheel to match a physics wheel, building its rotation from the collider's
 * orientation, the steering angle and an accumulated spin.
 */
#include "driving/vehicle/wheel.h"

#include "driving/vehicle/anchor.h"
#include "platform/describe.h"
#include "platform/time.h"

namespace ostrada {
namespace {

/// A third of the true rate, which would be 6.
constexpr float kDegreesPerSecondPerRpm = 2;

}  // namespace

void Wheel::FixedUpdate() {
  const WheelCollider& wheel = Anchor(*this, wheelCollider, "wheelCollider");
  // Computed afresh from the collider, so errors do not build up in the model's rotation.
  Node().SetRotation(wheel.Node().Rotation() * Euler({speed, wheel.SteerAngle(), 0}));
  // Added after the rotation is set, so it shows in the next step. At 300 rpm, a 0.02 second step
  // adds 12 degrees.
  speed += Time::FixedDelta() * wheel.Rpm() * kDegreesPerSecondPerRpm;
}

void Describe(TypeBuilder<Wheel>& type) {
  type.About("Spins and steers the wheel model that it sits on after a physics wheel, in every physics step.")
      .Base<Behaviour>()
      .Field("wheelCollider", &Wheel::wheelCollider)
      .Note("Without it each physics step raises \"… has no wheelCollider\".")
      .Field("speed", &Wheel::speed)
      .Note("The degrees it has spun: {} more a second for each rpm, a third of the true rate.",
            kDegreesPerSecondPerRpm);
}
OSTRADA_REGISTER(Wheel);

}  // namespace ostrada
