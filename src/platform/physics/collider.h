#pragma once

#include <cstdint>
#include <memory>

#include "platform/physics/physics_component.h"

namespace ostrada {

namespace physics {
class Fixture;
class Shape;
}  // namespace physics

/// A shape that rays hit and bodies meet, on its object's layer. Sizes are in the node's space, so its scale applies.
class Collider : public BodyPart {
 public:
  ~Collider() override;

  /// A trigger stops nothing but rays. It tells `TriggerListener`s what is inside it.
  bool IsTrigger() const { return is_trigger_; }
  void SetIsTrigger(bool is_trigger) { Change(is_trigger_, is_trigger); }

  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 center) { Change(center_, Checked("center", center)); }

  /// The box around it in the world, also while it is disabled.
  virtual Bounds WorldBounds() const = 0;

  /// Rises in the order in which colliders first entered the simulation.
  std::uint64_t Serial() const { return serial_; }

 protected:
  Collider();

  template <class Setting>
  void Change(Setting& setting, const Setting& value) {
    if (setting == value) return;
    setting = value;
    Rebuild();
  }

 private:
  /// Null when there is nothing to collide with.
  virtual std::unique_ptr<physics::Shape> MakeShape(Vector3 scale, bool is_carried) = 0;

  void Enter(physics::Body* body, const physics::Pose& pose) final;
  void Move(physics::Body* body, const physics::Pose& pose) final;
  void Leave(physics::Body* body) final;

  bool is_trigger_ = false;
  Vector3 center_{0};
  std::uint64_t serial_ = 0;
  std::unique_ptr<physics::Fixture> fixture_;
};

class BoxCollider final : public Collider {
 public:
  Vector3 Size() const { return size_; }
  void SetSize(Vector3 size) { Change(size_, Checked("size", size)); }

  Bounds WorldBounds() const override;

 private:
  std::unique_ptr<physics::Shape> MakeShape(Vector3 scale, bool is_carried) override;

  Vector3 size_{1};
};

/// Stays round: the largest of the node's scales applies.
class SphereCollider final : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius) { Change(radius_, Checked("radius", radius, 0)); }

  Bounds WorldBounds() const override;

 private:
  std::unique_ptr<physics::Shape> MakeShape(Vector3 scale, bool is_carried) override;
  float ScaledRadius(Vector3 scale) const;

  float radius_ = 0.5f;
};

/// Stays round: the larger of the node's scales across it applies to the radius.
class CapsuleCollider final : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius) { Change(radius_, Checked("radius", radius, 0)); }

  /// From tip to tip.
  float Height() const { return height_; }
  void SetHeight(float height) { Change(height_, Checked("height", height, 0)); }

  /// The axis that it lies along: 0 for x, 1 for y, 2 for z.
  int Direction() const { return direction_; }
  void SetDirection(int direction);

  Bounds WorldBounds() const override;

 private:
  std::unique_ptr<physics::Shape> MakeShape(Vector3 scale, bool is_carried) override;
  float ScaledRadius(Vector3 scale) const;
  float ScaledHeight(Vector3 scale) const { return height_ * glm::abs(scale[direction_]); }

  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace ostrada
