/*
 * Turns input axes and one button into steering, motor and brake settings on wheel colliders.
 * `Start` collects the wheels once, and their order decides which are front wheels. Each
 * `LateUpdate` steers first, then either drives or handles the brake, with driving taking
 * precedence.
 */
#include "driving/developer/car_movement.h"

#include "platform/describe.h"
#include "platform/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/renderer.h"

namespace ostrada {
namespace {

// Counted from zero, so this is the second child.
constexpr int kWheelsChild = 1;
constexpr std::size_t kFrontWheels = 2;
constexpr Vector3 kCenterOfMassShift{0, -0.2f, 0};
constexpr std::string_view kBrakeButton = "Fire1";
constexpr float kBrakeTorque = 1000;
constexpr float kFrontBrakingStiffness = 5, kRearBrakingStiffness = 10;

}  // namespace

void CarMovement::Start() {
  if (Node().ChildCount() <= kWheelsChild) throw Error("{} needs a second child, with its wheels", ToString());
  wheelColliders = Node().GetChild(kWheelsChild).Owner().GetComponentsInChildren<WheelCollider>();
  const Ref<Rigidbody> body = Owner().RequireComponent<Rigidbody>();
  // Added to the present centre, not put in its place; a lower centre of mass makes the car harder
  // to tip over.
  body->SetCenterOfMass(body->CenterOfMass() + kCenterOfMassShift);
}

void CarMovement::LateUpdate() {
  const float horizontal = Input::GetAxis("Horizontal"), vertical = Input::GetAxis("Vertical");
  // Runs in every frame, so the wheels straighten when the axis returns to 0. Half an axis at the
  // default 30 gives 15 degrees.
  Steer(maxDigree * horizontal);
  // Steering alone also lands here, with a motor torque of 0.
  if (horizontal != 0 || vertical != 0) {
    Drive(MaxMotorTorque * vertical);
  } else if (Input::GetButton(kBrakeButton)) {
    Brake(true);
  } else if (Input::GetButtonUp(kBrakeButton)) {
    Brake(false);
  }
}

void CarMovement::Steer(float degrees) {
  // The smaller count keeps the loop in range when fewer than two wheels were found.
  for (std::size_t i = 0; i < glm::min(kFrontWheels, wheelColliders.size()); ++i)
    wheelColliders[i]->SetSteerAngle(degrees);
}

void CarMovement::Drive(float torque) {
  for (const Ref<WheelCollider>& wheel : wheelColliders) {
    // Clears what `Brake` may have set, or the wheels would drive against it.
    wheel->SetBrakeTorque(0);
    wheel->SetMotorTorque(torque);
  }
}

void CarMovement::Brake(bool on) {
  for (std::size_t i = 0; i < wheelColliders.size(); ++i) {
    WheelCollider& wheel = *wheelColliders[i];
    wheel.SetMotorTorque(0);
    wheel.SetBrakeTorque(on ? kBrakeTorque : 0);
    // Wheels 0 and 1 get 5, the rest 10.
    const float braking_stiffness = i < kFrontWheels ? kFrontBrakingStiffness : kRearBrakingStiffness;
    WheelFrictionCurve friction = wheel.ForwardFriction();
    // Releasing sets the stiffness to 1, whatever it was before braking. The rest of the curve is
    // written back as it was read.
    friction.stiffness = on ? braking_stiffness : 1;
    wheel.SetForwardFriction(friction);
  }
}

void Describe(TypeBuilder<CarMovement>& type) {
  type.About("For developers: drives the rigid body beside it from the keyboard, on the wheels below its second child.")
      .Base<Behaviour>()
      .Field("meshRenderers", &CarMovement::meshRenderers)
      .Note("Scenes may set it, like maxSpeed; nothing reads them.")
      .Field("maxDigree", &CarMovement::maxDigree)
      .Note("The steer angle at full lock, in degrees, of the first two wheels.")
      .Field("maxSpeed", &CarMovement::maxSpeed);
}
OSTRADA_REGISTER(CarMovement);

}  // namespace ostrada
