#include "driving/developer/test_rigid_body.h"

#include "platform/describe.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/random.h"

namespace ostrada {
namespace {

constexpr float kLeastDamping = 0.001f, kMostDamping = 0.01f;

}  // namespace

void TestRigidBody::Start() { Owner().RequireComponent<Rigidbody>()->SetCenterOfMass(vec); }

void TestRigidBody::Update() {
  const float damping = Random::Range(kLeastDamping, kMostDamping);
  for (const Ref<WheelCollider>& wheel : motor) {
    wheel->SetMotorTorque(m_fmotor);
    wheel->SetBrakeTorque(m_brake);
    wheel->SetWheelDampingRate(damping);
  }
}

void Describe(TypeBuilder<TestRigidBody>& type) {
  type.Base<Behaviour>()
      .Field("vec", &TestRigidBody::vec)
      .Field("motor", &TestRigidBody::motor)
      .Field("m_fmotor", &TestRigidBody::m_fmotor)
      .Field("m_brake", &TestRigidBody::m_brake);
}
OSTRADA_REGISTER(TestRigidBody);

}  // namespace ostrada
