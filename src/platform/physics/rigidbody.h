#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/physics_component.h"

namespace ostrada {

namespace physics {
struct BodySettings;
}

/// Hands its node to the simulation, with the colliders and wheels on and below it. Setting the node's position or
/// rotation puts the body there with its velocity unchanged; deactivating it stops it.
class Rigidbody final : public PhysicsComponent {
 public:
  Rigidbody();
  ~Rigidbody() override;

  void OnEnable() override;
  void OnDisable() override;

  float Mass() const { return mass_; }
  void SetMass(float mass);

  /// The share of its velocity, or of its angular velocity, that the body loses in a second.
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angular_drag_; }
  void SetAngularDrag(float drag);

  bool UseGravity() const { return use_gravity_; }
  void SetUseGravity(bool use_gravity);

  /// A kinematic body goes only where its node is put, and pushes others aside.
  bool IsKinematic() const { return kinematic_; }
  void SetIsKinematic(bool kinematic);

  /// From the late updates on, the node shows the body between its last two steps, so that a camera that follows it
  /// glides although frames and steps do not keep time. The next frame begins with the true pose again.
  bool Interpolate() const { return interpolate_; }
  void SetInterpolate(bool interpolate) { interpolate_ = interpolate; }

  /// Along the node's axes, unscaled. Until it is set, it is the middle of the solid colliders.
  Vector3 CenterOfMass() const;
  void SetCenterOfMass(std::optional<Vector3> center);
  std::optional<Vector3> ChosenCenterOfMass() const { return center_of_mass_; }

  /// In the world's axes: units a second, and radians a second.
  Vector3 Velocity() const;
  void SetVelocity(Vector3 velocity);
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(Vector3 velocity);

 private:
  friend class BodyPart;
  friend class physics::PhysicsScene;

  static void ClaimParts(const Transform& node);

  void Follow() override;
  bool IsCarriedAlong() const override { return showing_; }
  void OnReparented() override;
  physics::BodySettings Settings() const;
  void Configure();
  Vector3 CurrentScale();

  /// Puts the node where the body was after `progress`, from 0 to 1, of the last step. The parts that it carries stay
  /// where they are on it, and so need not follow.
  void Show(float progress);

  float mass_ = 1;
  float drag_ = 0;
  float angular_drag_ = 0.05f;
  bool use_gravity_ = true;
  bool kinematic_ = false;
  bool interpolate_ = false;
  std::optional<Vector3> center_of_mass_;
  Vector3 first_velocity_{0};  ///< Given while there was no body to take it.
  Vector3 first_angular_velocity_{0};

  std::unique_ptr<physics::Body> body_;
  std::vector<BodyPart*> parts_;
  physics::Pose shown_;  ///< Where this left the node. If it is elsewhere, someone else has moved it.
  bool showing_ = false;
};

}  // namespace ostrada
