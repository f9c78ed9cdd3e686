#pragma once

#include <limits>
#include <optional>

#include "platform/math.h"
#include "platform/object.h"

// Rays and contact events. The components are in physics/: rigidbody.h, collider.h and wheel_collider.h. All of it
// belongs to the main thread.

namespace ostrada {

class Collider;

struct RaycastHit {
  Ref<Collider> collider;
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;
};

struct Physics {
  static constexpr int kAllLayers = -1;
  static constexpr float kEndless = std::numeric_limits<float>::infinity();

  /// The nearest hit on a layer of the mask, triggers included, as the nodes stand now. A collider that the ray starts
  /// in or on is not hit, nor is the back of a mesh. `direction` may have any length. Allocates nothing.
  static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float distance = kEndless,
                                           int layer_mask = kAllLayers);
};

/// A contact as one of its two sides meets it.
struct Collision {
  Ref<Collider> collider;       ///< The other side.
  Vector3 point{0};             ///< Where the two press hardest.
  Vector3 normal{0};            ///< Points away from the other side.
  Vector3 relativeVelocity{0};  ///< The other side's velocity less this one's, before the contact changed them.
  Vector3 impulse{0};           ///< What the other side did to this one in the step.
};

// A behaviour that implements one of these hears, after each physics step, of the colliders on its own object and of
// those that its object's rigid body carries. A contact also ends when the other collider is disabled or deactivated;
// one whose other collider has been destroyed ends without a call.

/// Two solid colliders touch, at least one of them on a rigid body that is not kinematic.
class CollisionListener {
 public:
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

 protected:
  ~CollisionListener() = default;
};

/// A trigger and another collider overlap, at least one of them on a rigid body.
class TriggerListener {
 public:
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 protected:
  ~TriggerListener() = default;
};

}  // namespace ostrada
