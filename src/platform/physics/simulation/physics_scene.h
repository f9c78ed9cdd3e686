#pragma once

#include <cstdint>
#include <vector>

#include "platform/event.h"
#include "platform/physics/simulation/contact_tracker.h"
#include "platform/physics/simulation/simulation.h"
#include "platform/singleton.h"

namespace ostrada {
class PhysicsComponent;
class Rigidbody;
}  // namespace ostrada

namespace ostrada::physics {

/// Joins the simulation to the frame: nodes to bodies, a step, bodies to nodes, then the contact events. The
/// application has one from the first physics component or ray on.
class PhysicsScene {
 public:
  PhysicsScene();

  static PhysicsScene& Get() { return Singleton<PhysicsScene>(); }

  /// Brings the simulation up to date with the nodes and settings that have changed.
  void CatchUp();
  void AddStraggler(PhysicsComponent& component);

  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void ForgetBodyOrder() { bodies_in_order_ = false; }

  std::uint64_t NextSerial() { return ++last_serial_; }

  Simulation simulation;

 private:
  void Step();
  void ShowInterpolated(float progress);
  const std::vector<Rigidbody*>& BodiesFromTheTop();

  std::vector<Ref<PhysicsComponent>> stragglers_;
  std::vector<Rigidbody*> bodies_;
  bool bodies_in_order_ = true;
  std::uint64_t last_serial_ = 0;
  double last_step_time_ = 0;
  ContactTracker contacts_;
  Subscription frame_start_, step_, before_late_updates_;
};

}  // namespace ostrada::physics
