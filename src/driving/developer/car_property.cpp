/*
 * Gives a group of wheels one common setup that can be changed while the game runs. Start collects
 * the wheels once and copies the values of the first into the fields; after that, Update pushes
 * the fields to the collected wheels in each frame. ReadFrom and WriteTo have to cover the same
 * values: one that was only written would replace the wheel's own with the field's default.
 */
#include "driving/developer/car_property.h"

#include "platform/describe.h"
#include "platform/physics/wheel_collider.h"

namespace ostrada {

void CarProperty::Start() {
  // The list is taken once, so a wheel that is added below later is not tuned.
  m_wheels = Owner().GetComponentsInChildren<WheelCollider>();
  // With no wheel the fields keep what they hold. With one, ReadFrom replaces them all, also those
  // that the scene has set.
  if (!m_wheels.empty()) ReadFrom(*m_wheels.front());
}

// Writes without comparing, so a value that other code gives a wheel lasts until the next pass
// here. Wheels that differed become alike: masses of 50 and 30 are both 50 after the first pass.
void CarProperty::Update() {
  for (const Ref<WheelCollider>& wheel : m_wheels) {
    // A wheel can be destroyed while its entry stays in the list.
    if (wheel) WriteTo(*wheel);
  }
}

void CarProperty::ReadFrom(const WheelCollider& wheel) {
  mass = wheel.Mass();
  wheel_damping_rate = wheel.WheelDampingRate();
  suspension_distance = wheel.SuspensionDistance();
  center = wheel.Center();

  const JointSpring suspension = wheel.SuspensionSpring();
  spring = suspension.spring;
  damper = suspension.damper;
  target_position = suspension.targetPosition;

  const WheelFrictionCurve forward = wheel.ForwardFriction();
  forward_extremum_slip = forward.extremumSlip;
  forward_extremum_value = forward.extremumValue;
  forward_asymptote_slip = forward.asymptoteSlip;
  forward_asymptote_value = forward.asymptoteValue;
  forward_stiffness = forward.stiffness;

  const WheelFrictionCurve sideways = wheel.SidewaysFriction();
  sideway_extremum_slip = sideways.extremumSlip;
  sideway_extremum_value = sideways.extremumValue;
  sideway_asymptote_slip = sideways.asymptoteSlip;
  sideway_asymptote_value = sideways.asymptoteValue;
  sideway_stiffness = sideways.stiffness;
}

void CarProperty::WriteTo(WheelCollider& wheel) const {
  wheel.SetMass(mass);
  wheel.SetWheelDampingRate(wheel_damping_rate);
  wheel.SetSuspensionDistance(suspension_distance);
  wheel.SetCenter(center);
  wheel.SetSuspensionSpring({spring, damper, target_position});
  // The braces fill the curve by position, with the header's defaults as {0.4, 1, 0.8, 0.5, 1}.
  // All five are floats, so a swapped pair would still compile.
  wheel.SetForwardFriction({forward_extremum_slip, forward_extremum_value, forward_asymptote_slip,
                            forward_asymptote_value, forward_stiffness});
  wheel.SetSidewaysFriction({sideway_extremum_slip, sideway_extremum_value, sideway_asymptote_slip,
                             sideway_asymptote_value, sideway_stiffness});
}

void Describe(TypeBuilder<CarProperty>& type) {
  type.About(
          "For developers: tunes all the wheels below it while the game runs, writing its fields to each in every frame.")
      .Base<Behaviour>()
      .Field("mass", &CarProperty::mass)
      .Note("This field and the others start as those of the first wheel below, in the component's first frame.")
      .Field("wheel_damping_rate", &CarProperty::wheel_damping_rate)
      .Field("suspension_distance", &CarProperty::suspension_distance)
      .Field("center", &CarProperty::center)
      .Field("spring", &CarProperty::spring)
      .Field("damper", &CarProperty::damper)
      .Field("target_position", &CarProperty::target_position)
      .Field("forward_extremum_slip", &CarProperty::forward_extremum_slip)
      .Field("forward_extremum_value", &CarProperty::forward_extremum_value)
      .Field("forward_asymptote_slip", &CarProperty::forward_asymptote_slip)
      .Field("forward_asymptote_value", &CarProperty::forward_asymptote_value)
      .Field("forward_stiffness", &CarProperty::forward_stiffness)
      .Field("sideway_extremum_slip", &CarProperty::sideway_extremum_slip)
      .Field("sideway_extremum_value", &CarProperty::sideway_extremum_value)
      .Field("sideway_asymptote_slip", &CarProperty::sideway_asymptote_slip)
      .Field("sideway_asymptote_value", &CarProperty::sideway_asymptote_value)
      .Field("sideway_stiffness", &CarProperty::sideway_stiffness);
}
OSTRADA_REGISTER(CarProperty);

}  // namespace ostrada
