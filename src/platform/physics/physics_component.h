#pragma once

#include <string_view>

#include "platform/physics/simulation/pose.h"
#include "platform/scene.h"

namespace ostrada {

class Rigidbody;

namespace physics {
class Body;
class PhysicsScene;
}  // namespace physics

/// A component that has a counterpart in the simulation while it is active and enabled. Moving its node costs only a
/// note; the counterpart catches up before the next ray or step.
///
/// A setting that is not a finite number is an error, and one beyond what makes sense is brought into range.
class PhysicsComponent : public Behaviour, private TransformListener {
 public:
  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// No setting is larger, so that their products stay finite.
  static constexpr float kLargest = 1e9f;

  static float Checked(std::string_view setting, float value, float least, float most = kLargest);
  static Vector3 Checked(std::string_view setting, Vector3 value);

  /// Has `Follow` called before the next ray or step.
  void FallBehind();
  physics::Pose NodePose() const {
    const Transform& node = node_ ? *node_ : Node();
    return {node.Position(), node.Rotation()};
  }

  /// The node's scale when `Rescale` last found it changed.
  Vector3 Scale() const { return scale_; }
  bool Rescale();

 private:
  friend class physics::PhysicsScene;

  /// Brings the counterpart up to date with the node.
  virtual void Follow() = 0;
  /// Whether the move is its own body's, which puts the node where the counterpart already is.
  virtual bool IsCarriedAlong() const = 0;

  void OnMoved() final {
    if (!IsCarriedAlong()) FallBehind();
  }

  Vector3 scale_{1};
  bool present_ = false;
  bool behind_ = false;

 protected:
  /// The node, kept at hand for the physics steps: a component's node is its object's for life.
  Transform* node_ = nullptr;
};

/// A collider or a wheel. The nearest rigid body on its node or above it carries it.
class BodyPart : public PhysicsComponent {
 public:
  void OnDisable() final;

  /// Null for a part that is fixed in the world.
  Ref<Rigidbody> AttachedRigidbody() const;

 protected:
  /// Leaves the simulation, to enter it afresh before the next ray or step.
  void Rebuild();

 private:
  friend class Rigidbody;

  // `pose` is in the body's frame, or in the world's without one.
  virtual void Enter(physics::Body* body, const physics::Pose& pose) = 0;
  virtual void Move(physics::Body* body, const physics::Pose& pose) = 0;
  virtual void Leave(physics::Body* body) = 0;

  void Follow() final;
  bool IsCarriedAlong() const final;
  void OnReparented() final { Rebuild(); }
  physics::Body* CarryingBody() const;
  physics::Pose PoseOnCarrier() const;

  Rigidbody* carrier_ = nullptr;  ///< Sends its parts away before it leaves the simulation itself.
  bool entered_ = false;
};

}  // namespace ostrada
