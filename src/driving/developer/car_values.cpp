/*
 * Registers two components that do no work of their own on a car and only make their public values
 * known by name.
 */
#include "driving/developer/car_values.h"

#include "platform/describe.h"

namespace ostrada {

// The records that Awake fills are private and are not described, so only these three values can
// be reached by name.
void Describe(TypeBuilder<CarWheelCollider>& type) {
  type.About("For developers: a place for scripts to keep a car's motor, brake and steer values; they reach no wheel.")
      .Base<Behaviour>()
      .Field("motor", &CarWheelCollider::motor)
      .Field("brake", &CarWheelCollider::brake)
      .Field("steer", &CarWheelCollider::steer);
}
OSTRADA_REGISTER(CarWheelCollider);

void Describe(TypeBuilder<CarAnimationCurve>& type) {
  type.About("For developers: holds a curve for the scripts to try out on a car.")
      .Base<Behaviour>()
      .Field("m_curve", &CarAnimationCurve::m_curve);
}
OSTRADA_REGISTER(CarAnimationCurve);

}  // namespace ostrada
