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
  Node().SetRotation(wheel.Node().Rotation() * Euler({speed, wheel.SteerAngle(), 0}));
  speed += Time::FixedDelta() * wheel.Rpm() * kDegreesPerSecondPerRpm;
}

void Describe(TypeBuilder<Wheel>& type) {
  type.Base<Behaviour>().Field("wheelCollider", &Wheel::wheelCollider).Field("speed", &Wheel::speed);
}
OSTRADA_REGISTER(Wheel);

}  // namespace ostrada
