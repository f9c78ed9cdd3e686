#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "platform/physics.h"
#include "platform/physics/simulation/simulation.h"

namespace ostrada::physics {

/// Turns each step's touches into the enter, stay and exit calls of `CollisionListener` and `TriggerListener`. Exits
/// come first; otherwise the calls follow the order in which the colliders entered the simulation.
class ContactTracker {
 public:
  void Report(Simulation& simulation);

 private:
  enum class Stage { Enter, Stay, Exit };

  struct Contact {
    std::tuple<std::uint64_t, std::uint64_t, bool> key;  ///< The colliders' serials, and whether one is a trigger.
    Ref<Collider> first;
    Collision collision;  ///< As the first meets it.
  };

  void Gather(Simulation& simulation);
  static void Announce(const Contact& contact, Stage stage);
  static void Announce(const Ref<Collider>& to, const Collision& collision, bool is_trigger, Stage stage);

  std::vector<Touch> touches_;
  std::vector<Contact> current_, previous_;  ///< By rising key.
};

}  // namespace ostrada::physics
