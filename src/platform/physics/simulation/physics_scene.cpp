#include "platform/physics/simulation/physics_scene.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/physics/rigidbody.h"
#include "platform/time.h"

namespace ostrada::physics {
namespace {

constexpr Vector3 kGravity{0, -9.81f, 0};

int Depth(const Rigidbody* body) {
  int depth = 0;
  for (const Transform* node = body->Node().Parent(); node; node = node->Parent()) ++depth;
  return depth;
}

}  // namespace

PhysicsScene::PhysicsScene() {
  frame_start_ = Application::On(FramePhase::Input).Subscribe([this] { ShowInterpolated(1); });
  step_ = Application::On(FramePhase::Physics).Subscribe([this] { Step(); });
  before_late_updates_ = Application::On(FramePhase::Animation).Subscribe([this] {
    ShowInterpolated(static_cast<float>(Time::Now() - last_step_time_) / Time::FixedDelta());
  });
}

void PhysicsScene::CatchUp() {
  // By index, since a part that has to be rebuilt joins the list again.
  for (std::size_t i = 0; i < stragglers_.size(); ++i) {
    PhysicsComponent* component = stragglers_[i].Get();
    if (!component) continue;
    component->behind_ = false;
    if (component->present_) component->Follow();
  }
  stragglers_.clear();
}

void PhysicsScene::AddStraggler(PhysicsComponent& component) { stragglers_.emplace_back(component); }

void PhysicsScene::AddBody(Rigidbody& body) {
  bodies_.push_back(&body);
  ForgetBodyOrder();
}

void PhysicsScene::RemoveBody(Rigidbody& body) { std::erase(bodies_, &body); }

void PhysicsScene::Step() {
  CatchUp();
  simulation.Step(Time::FixedDelta(), kGravity);
  last_step_time_ = Time::Now();
  for (Rigidbody* body : BodiesFromTheTop()) Guard([body] { body->Show(1); });
  contacts_.Report(simulation);
}

void PhysicsScene::ShowInterpolated(float progress) {
  if (std::ranges::none_of(bodies_, &Rigidbody::Interpolate)) return;
  CatchUp();
  for (Rigidbody* body : BodiesFromTheTop()) {
    // The others too: one of them may hang under a node that is moved here, and must not be dragged along.
    if (body->Interpolate() || body->NodePose() != body->shown_) body->Show(body->Interpolate() ? progress : 1);
  }
}

/// Placing a node moves those below it, so theirs have to be placed afterwards.
const std::vector<Rigidbody*>& PhysicsScene::BodiesFromTheTop() {
  if (!std::exchange(bodies_in_order_, true)) std::ranges::stable_sort(bodies_, {}, Depth);
  return bodies_;
}

}  // namespace ostrada::physics
