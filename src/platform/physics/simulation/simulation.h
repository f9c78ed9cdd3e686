#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/simulation/pose.h"
#include "platform/physics/simulation/shape.h"
#include "platform/physics/simulation/wheel_model.h"

namespace ostrada {
class Component;
}

/// The Bullet side of physics. The components own these objects and keep them in step with the scene's nodes.
namespace ostrada::physics {

class Body;
class Fixture;

/// What a ray may hit.
struct RayFilter {
  std::uint32_t layers = ~0u;
  bool triggers = true;
  const Body* ignored_body = nullptr;
};

struct FixtureHit {
  const Fixture* fixture;
  float distance;
  Vector3 normal;
};

/// Two fixtures that touched or overlapped in the last step.
struct Touch {
  const Fixture* first;
  const Fixture* second;
  Vector3 point;
  Vector3 normal;             ///< Points at the first.
  Vector3 relative_velocity;  ///< The second's less the first's, before they met.
  float impulse;
};

/// The world that bodies and fixtures enter when they are made and leave when they end. It must outlive them.
class Simulation {
 public:
  Simulation();

  void Step(float seconds, Vector3 gravity);

  /// The nearest hit. Allocates nothing.
  std::optional<FixtureHit> Raycast(const Ray& ray, float length, const RayFilter& filter);

  /// Appends the last step's touches, one for each point of contact.
  void CollectTouches(std::vector<Touch>& touches);

 private:
  friend class Body;
  friend class Fixture;

  /// Bullet refreshes every box before a step, which is too late for the rays cast since the last one. Here whatever
  /// moves refreshes its own at once.
  struct World final : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {}
  };

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  World world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  btAlignedObjectArray<const btDbvtNode*> ray_stack_;
  std::vector<Body*> bodies_;
};

/// What can be set on a body.
struct BodySettings {
  float mass;
  float drag;
  float angular_drag;
  bool use_gravity;
  bool kinematic;
  std::optional<Vector3> center_of_mass;  ///< In the body's frame; the middle of its fixtures when not given.
};

/// A rigid body. It never sleeps: what moves here is nearly all vehicles, whose wheels must answer at once. It must
/// outlive its fixtures.
class Body {
 public:
  Body(Simulation& simulation, const BodySettings& settings, const Pose& pose);
  Body(const Body&) = delete;
  ~Body();

  void Configure(const BodySettings& settings);

  /// Where the body was after `progress`, from 0 to 1, of the last step.
  Pose PoseDuringStep(float progress) const;
  void SetPose(const Pose& pose);
  Vector3 CenterOfMass() const { return center_of_mass_; }

  Vector3 Velocity() const;
  void SetVelocity(Vector3 velocity);
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(Vector3 velocity);
  Vector3 VelocityAt(Vector3 point) const;

  /// A wheel stays its owner's, who removes it before it ends. `mount` is its rest pose in the body's frame.
  void SetWheel(WheelModel& wheel, const Pose& mount, float scale);
  void RemoveWheel(WheelModel& wheel);

 private:
  friend class Fixture;
  friend class Simulation;

  struct Mount {
    Pose pose;
    float scale;
  };

  void Enter();
  void BalanceFixtures();
  void MoveBulletBody();
  void Accelerate(float seconds, Vector3 gravity);
  void FindGround(WheelModel& wheel);
  void FinishStep();
  void PlaceTriggers();

  Simulation& simulation_;
  BodySettings settings_;
  Pose pose_;
  Pose pose_before_step_;
  Vector3 center_of_mass_{0};
  Vector3 velocity_before_contacts_{0};
  std::vector<Fixture*> solids_;  ///< In the order of the compound's children.
  std::vector<Fixture*> triggers_;
  std::vector<WheelModel*> wheels_;
  std::vector<Mount> mounts_;  ///< One for each wheel.
  btCompoundShape compound_{/*enableDynamicAabbTree=*/false};
  btRigidBody bullet_{1, nullptr, &compound_};
};

/// A collider's shape in the world: fixed there, or carried by a body.
class Fixture {
 public:
  /// `pose` is in the body's frame, or in the world's without one.
  Fixture(Simulation& simulation, Component& owner, std::unique_ptr<Shape> shape, bool is_trigger, Body* body,
          const Pose& pose);
  Fixture(const Fixture&) = delete;
  ~Fixture();

  void SetPose(const Pose& pose);

  Component& owner;
  Body* const body;
  const bool is_trigger;

 private:
  friend class Body;
  friend class Simulation;

  Pose WorldPose() const { return body ? body->pose_ * pose_ : pose_; }
  void MoveBulletObject();

  Simulation& simulation_;
  std::unique_ptr<Shape> shape_;
  Pose pose_;
  std::unique_ptr<btCollisionObject> bullet_;  ///< None for a solid part of a body, which is in its compound.
  std::vector<Fixture*> alone_{this};
};

}  // namespace ostrada::physics
