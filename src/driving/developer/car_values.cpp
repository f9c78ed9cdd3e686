#include "driving/developer/car_values.h"

#include "platform/describe.h"

namespace ostrada {

void Describe(TypeBuilder<CarWheelCollider>& type) {
  type.Base<Behaviour>()
      .Field("motor", &CarWheelCollider::motor)
      .Field("brake", &CarWheelCollider::brake)
      .Field("steer", &CarWheelCollider::steer);
}
OSTRADA_REGISTER(CarWheelCollider);

void Describe(TypeBuilder<CarAnimationCurve>& type) {
  type.Base<Behaviour>().Field("m_curve", &CarAnimationCurve::m_curve);
}
OSTRADA_REGISTER(CarAnimationCurve);

}  // namespace ostrada
