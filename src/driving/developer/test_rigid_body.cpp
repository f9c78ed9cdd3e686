/*
 * Drives a set of wheels with constant torques to see how a body behaves. Start sets the centre of
 * mass once, and Update then renews torques and damping on the listed wheels in each frame.
 */
#include "driving/developer/test_rigid_body.h"

#include "platform/describe.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/random.h"

namespace ostrada {
namespace {

constexpr float kLeastDamping = 0.001f, kMostDamping = 0.01f;

}  // namespace

// A later change of vec does not reach the body, while changes to the torques take effect in the
// next Update.
void TestRigidBody::Start() { Owner().RequireComponent<Rigidbody>()->SetCenterOfMass(vec); }

void TestRigidBody::Update() {
  // Drawn before the loop, so within one frame all the wheels share the same damping.
  const float damping = Random::Range(kLeastDamping, kMostDamping);
  for (const Ref<WheelCollider>& wheel : motor) {
    wheel->SetMotorTorque(m_fmotor);
    wheel->SetBrakeTorque(m_brake);
    wheel->SetWheelDampingRate(damping);
  }
}

void Describe(TypeBuilder<TestRigidBody>& type) {
  type.About(
          "For developers: holds fixed torques on some wheels, under a slight damping that is drawn anew in every frame.")
      .Base<Behaviour>()
      .Field("vec", &TestRigidBody::vec)
      .Note(
          "The centre of mass that it gives the Rigidbody beside it in its first frame; without one that frame raises.")
      .Field("motor", &TestRigidBody::motor)
      .Note("The wheels that it holds the torques on.")
      .Field("m_fmotor", &TestRigidBody::m_fmotor)
      .Note("The motor torque of each of those wheels, set in every frame.")
      .Field("m_brake", &TestRigidBody::m_brake)
      .Note("The brake torque of each of those wheels, set in every frame.");
}
OSTRADA_REGISTER(TestRigidBody);

}  // namespace ostrada
