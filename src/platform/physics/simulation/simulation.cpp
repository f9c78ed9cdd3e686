/*
 * Runs the physics on a Bullet world. A step first gives each body its gravity, drag and wheel
 * forces, then lets Bullet solve the contacts, then reads the poses back and moves the triggers
 * that bodies carry. Solid fixtures of a body are children of its one compound shape, while other
 * fixtures have a Bullet object of their own. Each body's list of solids must keep the order of
 * the compound's children, because contacts name a fixture by its place there. Rays use Bullet's
 * broadphase trees to find candidates and the shapes' own tests to decide.
 */
#include "platform/physics/simulation/simulation.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/simulation/bullet_math.h"
#include "platform/scene.h"

namespace ostrada::physics {
namespace {

/// Shapes this near each other touch.
constexpr float kContactGap = 0.004f;

/// Deeper overlaps are pushed apart without adding speed. Bullet's default of 0.04 is a sixth of a car's width.
constexpr float kSpringyOverlap = 0.001f;

/// Bullet multiplies two objects' values, so this is the root of the coefficient between any two colliders.
constexpr float kFriction = 0.7f;

/// Limits that keep a body's numbers finite whatever is done to it. Units and radians a second.
constexpr float kTopSpeed = 1000;
constexpr float kTopAngularSpeed = 50;

// Keeps the far end of a ray finite when the caller asks for an infinite length.
constexpr float kLongestRay = 1e9f;

/// What a Bullet object is, and which others it looks for.
enum Group { kFixed = 1, kDynamic = 2, kKinematic = 4, kFixedTrigger = 8, kCarriedTrigger = 16 };

// Bullet makes a pair only if each side's mask has the other's group, so these answers must agree
// both ways. Fixed and kinematic solids skip each other and their own kind, since no contact could
// move either; a kinematic body still meets fixed triggers.
int GroupsMetBy(Group group) {
  constexpr int kAlwaysMet = kDynamic | kCarriedTrigger;
  if (group == kFixed) return kAlwaysMet;
  if (group == kKinematic) return kAlwaysMet | kFixedTrigger;
  if (group == kFixedTrigger) return kAlwaysMet | kKinematic;
  return btBroadphaseProxy::AllFilter;
}

/// Every Bullet object points at the list of the fixtures that it stands for.
const std::vector<Fixture*>& FixturesOf(const btCollisionObject& object) {
  return *static_cast<const std::vector<Fixture*>*>(object.getUserPointer());
}

const Fixture* FixtureOf(const btCollisionObject& object, int child) {
  const std::vector<Fixture*>& fixtures = FixturesOf(object);
  // In a compound the contact's index is the child's place; otherwise the object has a single
  // fixture, whatever the index says. An index of -1 turns into a huge number and fails the check
  // below.
  const auto index = static_cast<std::size_t>(object.getCollisionShape()->isCompound() ? child : 0);
  return index < fixtures.size() ? fixtures[index] : nullptr;
}

bool Admits(const RayFilter& filter, const Fixture& fixture) {
  if (fixture.is_trigger && !filter.triggers) return false;
  // A fixture without a body is kept even when no body is to be ignored and both pointers are
  // null.
  if (fixture.body && fixture.body == filter.ignored_body) return false;
  // The shift comes before the and: layer 3 is admitted if bit 3 of the mask is set.
  return (filter.layers >> fixture.owner.Owner().Layer() & 1) != 0;
}

// Adapts a callable to Bullet's tree walk, which hands over leaves. A leaf's data is the
// broadphase proxy, and the proxy's client is the collision object.
template <class Visit>
struct EachLeaf final : btDbvt::ICollide {
  explicit EachLeaf(Visit visit) : visit(visit) {}

  using ICollide::Process;
  void Process(const btDbvtNode* leaf) override {
    visit(*static_cast<const btCollisionObject*>(static_cast<const btDbvtProxy*>(leaf->data)->m_clientObject));
  }

  Visit visit;
};

Vector3 Limited(Vector3 velocity, float top) {
  // Each axis is limited by itself, so a diagonal velocity can be longer than the limit. A
  // velocity that is not finite becomes zero, as clamping could not mend a NaN.
  return IsFinite(velocity) ? glm::clamp(velocity, -top, top) : Vector3(0);
}

/// The moments of inertia of a unit of mass in `shape` at `pose`, about the axes through the origin.
Vector3 UnitInertia(Shape& shape, const Pose& pose) {
  btVector3 own;
  shape.Bullet().calculateLocalInertia(1, own);
  const glm::mat3 turn = glm::mat3_cast(pose.rotation);
  const Vector3 squares = pose.position * pose.position;
  // Turns the shape's own moments to the body's axes, keeping just the diagonal, then adds the
  // parallel axis term. An offset of (0, 3, 4) adds 25, 16 and 9.
  return turn[0] * turn[0] * own.x() + turn[1] * turn[1] * own.y() + turn[2] * turn[2] * own.z() +
         Vector3(squares.y + squares.z, squares.x + squares.z, squares.x + squares.y);
}

}  // namespace

Simulation::Simulation() {
  world_.setGravity({0, 0, 0});  // Bodies add it themselves, before their wheels answer it.
  world_.getSolverInfo().m_splitImpulsePenetrationThreshold = -kSpringyOverlap;
}

void Simulation::Step(float seconds, Vector3 gravity) {
  // Each body gets its speed before Bullet moves any of them, so wheels look for ground among
  // poses that the step has not changed yet.
  for (Body* body : bodies_) body->Accelerate(seconds, gravity);
  // With no substeps allowed, Bullet takes one step of exactly this length and keeps no remainder
  // of time.
  world_.stepSimulation(seconds, /*maxSubSteps=*/0);
  for (Body* body : bodies_) body->FinishStep();
}

std::optional<FixtureHit> Simulation::Raycast(const Ray& ray, float length, const RayFilter& filter) {
  std::optional<FixtureHit> nearest;
  length = std::min(length, kLongestRay);
  // Each hit shortens the length, so a later fixture replaces it only if it is no farther away.
  EachLeaf test([&](const btCollisionObject& object) {
    for (const Fixture* fixture : FixturesOf(object)) {
      if (!Admits(filter, *fixture)) continue;
      const Pose pose = fixture->WorldPose();
      // The conjugate undoes a unit rotation. Poses have no scale, so the distance found in the
      // fixture's space holds in the world.
      const Quaternion inward = glm::conjugate(pose.rotation);
      const Ray local{inward * (ray.origin - pose.position), inward * ray.direction};
      if (const std::optional<Shape::Hit> hit = fixture->shape_->Raycast(local, length)) {
        length = hit->distance;
        nearest = {fixture, hit->distance, pose.rotation * hit->normal};
      }
    }
  });

  btVector3 inverse(0, 0, 0);
  unsigned signs[3];
  for (int axis = 0; axis < 3; ++axis) {
    // The box test multiplies by these inverses, and a large number stands in for a division by
    // zero. Straight down, (0, -1, 0), gives (large, -1, large) with signs 0, 1, 0.
    inverse[axis] = ray.direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / ray.direction[axis];
    signs[axis] = inverse[axis] < 0;
  }
  const btVector3 from = ToBullet(ray.origin), to = ToBullet(ray.GetPoint(length)), thin(0, 0, 0);
  // The broadphase keeps moving and resting objects in separate trees, and a ray has to visit
  // both. The stack is shared by the casts of this simulation, so two must not run at once.
  for (const btDbvt& tree : broadphase_.m_sets) {
    tree.rayTestInternal(tree.m_root, from, to, inverse, signs, length, thin, thin, ray_stack_, test);
  }
  return nearest;
}

void Simulation::CollectTouches(std::vector<Touch>& touches) {
  const auto velocity = [](const Fixture* fixture) {
    // The solver has already changed the current velocities, so listeners get the one from before
    // the impact. A fixture without a body is at rest.
    return fixture->body ? fixture->body->velocity_before_contacts_ : Vector3(0);
  };
  for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher_.getManifoldByIndexInternal(i);
    for (int j = 0; j < manifold.getNumContacts(); ++j) {
      const btManifoldPoint& point = manifold.getContactPoint(j);
      const Fixture* first = FixtureOf(*manifold.getBody0(), point.m_index0);
      const Fixture* second = FixtureOf(*manifold.getBody1(), point.m_index1);
      // Parts of one body do not touch each other, such as a trigger and a solid that it carries.
      if (!first || !second || first->body == second->body) continue;
      const float gap = first->is_trigger || second->is_trigger ? 0 : kContactGap;
      // Solids 0.003 apart touch, but a trigger has to be reached or overlapped. A point that is
      // farther apart still counts if the solver pushed there during the step.
      if (point.getDistance() > gap && point.getAppliedImpulse() == 0) continue;
      touches.push_back({first, second, FromBullet(point.getPositionWorldOnB()), FromBullet(point.m_normalWorldOnB),
                         velocity(second) - velocity(first), point.getAppliedImpulse()});
    }
  }
}

Body::Body(Simulation& simulation, const BodySettings& settings, const Pose& pose)
    : simulation_(simulation), settings_(settings), pose_(pose), pose_before_step_(pose) {
  bullet_.setUserPointer(&solids_);
  bullet_.setFriction(kFriction);
  // The body never falls asleep, so changes made to it need not wake it.
  bullet_.forceActivationState(DISABLE_DEACTIVATION);
  // Bullet sorts a body in by its flags when it is added, so mass and flags have to be set before
  // Enter.
  BalanceFixtures();
  Enter();
  simulation_.bodies_.push_back(this);
}

Body::~Body() {
  std::erase(simulation_.bodies_, this);
  simulation_.world_.removeRigidBody(&bullet_);
}

void Body::Enter() {
  const Group group = settings_.kinematic ? kKinematic : kDynamic;
  simulation_.world_.addRigidBody(&bullet_, group, GroupsMetBy(group));
}

void Body::Configure(const BodySettings& settings) {
  const bool changes_group = settings.kinematic != settings_.kinematic;
  settings_ = settings;
  // Bullet fixes an object's group when it is added, so the body is taken out under the old
  // settings and added again under the new.
  if (changes_group) simulation_.world_.removeRigidBody(&bullet_);
  BalanceFixtures();
  if (!changes_group) return;
  // Speed from before the switch does not carry over, in either direction.
  SetVelocity(Vector3(0));
  SetAngularVelocity(Vector3(0));
  Enter();
}

/// Spreads the mass evenly through the solid fixtures. Bullet wants a body's origin at its centre of mass.
void Body::BalanceFixtures() {
  float volume = 0;
  Vector3 moment(0);
  for (const Fixture* solid : solids_) {
    // Volumes of 1 at x = 0 and 3 at x = 4 put the centre at 12 / 4 = 3.
    volume += solid->shape_->Volume();
    moment += solid->pose_.position * solid->shape_->Volume();
  }
  center_of_mass_ = settings_.center_of_mass.value_or(solids_.empty() ? Vector3(0) : moment / volume);

  // Without solids there is nothing to measure, so the body turns like a cube with sides of 1.
  constexpr float kUnitCubeInertia = 1.0f / 6;
  Vector3 inertia(solids_.empty() ? kUnitCubeInertia : 0);
  for (int child = 0; Fixture * solid : solids_) {
    const Pose pose{solid->pose_.position - center_of_mass_, solid->pose_.rotation};
    // Children count up in step with the solids. Their places are relative to the centre of mass,
    // so all of them move whenever it does.
    compound_.updateChildTransform(child++, ToBullet(pose.position, pose.rotation), /*recalculateAabb=*/false);
    inertia += UnitInertia(*solid->shape_, pose) * (solid->shape_->Volume() / volume);
  }
  compound_.recalculateLocalAabb();

  const float mass = settings_.kinematic ? 0 : settings_.mass;
  bullet_.setMassProps(mass, ToBullet(inertia * mass));
  // This must follow setMassProps, which marks a body without mass as static; a kinematic one must
  // not be.
  bullet_.setCollisionFlags(settings_.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
  // The centre may have shifted within the body. Placing it anew keeps the node's pose where it
  // was.
  MoveBulletBody();
}

Pose Body::PoseDuringStep(float progress) const {
  // Returned without blending, so that the end of a step is exactly the body's pose and
  // comparisons with it hold.
  if (progress >= 1) return pose_;
  return {Lerp(pose_before_step_.position, pose_.position, progress),
          Slerp(pose_before_step_.rotation, pose_.rotation, progress)};
}

void Body::SetPose(const Pose& pose) {
  // Both poses are set, or interpolation would glide from the old place to the new one.
  pose_ = pose_before_step_ = pose;
  MoveBulletBody();
  PlaceTriggers();
}

/// For a kinematic body Bullet makes a velocity of the move, so that it pushes and carries what it touches.
void Body::MoveBulletBody() {
  const btTransform pose = ToBullet(pose_.position + pose_.rotation * center_of_mass_, pose_.rotation);
  // Bullet takes the difference between the two transforms as a kinematic body's motion, so the
  // older one is left behind: moved by 0.1 in a step of 0.02 seconds, it pushes at 5 units a
  // second. Other bodies, and those not in the world yet, get both at once and so gain no such
  // speed.
  if (!bullet_.isKinematicObject() || !bullet_.isInWorld()) bullet_.setInterpolationWorldTransform(pose);
  bullet_.setWorldTransform(pose);
  // The inertia in the world's axes depends on the rotation just set.
  bullet_.updateInertiaTensor();
  if (bullet_.isInWorld()) simulation_.world_.updateSingleAabb(&bullet_);
}

void Body::PlaceTriggers() {
  // Carried triggers are objects of their own in Bullet and do not move with the compound.
  for (Fixture* trigger : triggers_) trigger->MoveBulletObject();
}

Vector3 Body::Velocity() const { return FromBullet(bullet_.getLinearVelocity()); }
Vector3 Body::AngularVelocity() const { return FromBullet(bullet_.getAngularVelocity()); }
void Body::SetVelocity(Vector3 velocity) { bullet_.setLinearVelocity(ToBullet(Limited(velocity, kTopSpeed))); }

void Body::SetAngularVelocity(Vector3 velocity) {
  bullet_.setAngularVelocity(ToBullet(Limited(velocity, kTopAngularSpeed)));
}

// Adds the turn's share to the body's velocity: at 2 radians a second, a point 3 units off the
// axis moves at 6.
Vector3 Body::VelocityAt(Vector3 point) const {
  return FromBullet(bullet_.getVelocityInLocalPoint(ToBullet(point) - bullet_.getCenterOfMassPosition()));
}

// Adds the wheel or updates the one already there. Wheels and mounts are parallel lists, so one
// index serves both.
void Body::SetWheel(WheelModel& wheel, const Pose& mount, float scale) {
  const auto index = static_cast<std::size_t>(std::ranges::find(wheels_, &wheel) - wheels_.begin());
  if (index == wheels_.size()) {
    wheels_.push_back(&wheel);
    mounts_.emplace_back();
  }
  mounts_[index] = {mount, scale};
}

void Body::RemoveWheel(WheelModel& wheel) {
  const auto found = std::ranges::find(wheels_, &wheel);
  // The wheel must have been set before. Its mount goes first, while the iterator still gives the
  // index.
  mounts_.erase(mounts_.begin() + (found - wheels_.begin()));
  wheels_.erase(found);
}

void Body::Accelerate(float seconds, Vector3 gravity) {
  if (!settings_.kinematic) {
    // The wheels are given the strength of this gravity too, so they get zero as well.
    if (!settings_.use_gravity) gravity = Vector3(0);
    Chassis chassis{.mass = settings_.mass,
                    .inverse_inertia = FromBullet(bullet_.getInvInertiaTensorWorld()),
                    .center_of_mass = FromBullet(bullet_.getCenterOfMassPosition()),
                    .rotation = pose_.rotation,
                    .velocity = Velocity() / (1 + settings_.drag * seconds) + gravity * seconds,
                    .angular_velocity = AngularVelocity() / (1 + settings_.angular_drag * seconds)};
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
      wheels_[i]->Place(pose_ * mounts_[i].pose, mounts_[i].scale);
      // The wheel has to be placed first, because its suspension ray is asked for here.
      FindGround(*wheels_[i]);
    }
    if (!wheels_.empty()) WheelModel::Step(chassis, wheels_, glm::length(gravity), seconds);
    SetVelocity(chassis.velocity);
    SetAngularVelocity(chassis.angular_velocity);
  }
  // Kept for CollectTouches: gravity, drag and wheels are in it, the contacts of this step are
  // not.
  velocity_before_contacts_ = Velocity();
}

void Body::FindGround(WheelModel& wheel) {
  const Ray ray = wheel.SuspensionRay();
  // The body's own fixtures are left out, or a wheel could stand on its own chassis.
  const auto hit = simulation_.Raycast(ray, wheel.SuspensionRayLength(), {.triggers = false, .ignored_body = this});
  if (!hit) return wheel.SetGround(std::nullopt);
  const Vector3 point = ray.GetPoint(hit->distance);
  const Body* ground = hit->fixture->body;
  // Ground without a body is at rest. On a moving body the wheel gets the velocity of the very
  // point it stands on.
  wheel.SetGround(GroundContact{point, hit->normal, ground ? ground->VelocityAt(point) : Vector3(0), hit->distance});
}

void Body::FinishStep() {
  // A kinematic body's pose comes from its node, so there is nothing to read back.
  if (settings_.kinematic) return;
  pose_before_step_ = pose_;
  pose_.rotation = RotationOf(bullet_.getWorldTransform());
  // Undoes the shift made in MoveBulletBody: with the centre at (0, -0.5, 0), no rotation and
  // Bullet's origin at height 2, the body is at 2.5.
  pose_.position = FromBullet(bullet_.getCenterOfMassPosition()) - pose_.rotation * center_of_mass_;
  if (!IsFinite(pose_.position)) {  // Only absurd sizes overflow the solver. Stopping keeps that from spreading.
    SetVelocity(Vector3(0));
    SetAngularVelocity(Vector3(0));
    return SetPose(pose_before_step_);
  }
  // Raycast finds objects through these boxes, so they must fit the new pose before the next cast.
  simulation_.world_.updateSingleAabb(&bullet_);
  PlaceTriggers();
}

Fixture::Fixture(Simulation& simulation, Component& owner, std::unique_ptr<Shape> shape, bool is_trigger, Body* body,
                 const Pose& pose)
    : owner(owner), body(body), is_trigger(is_trigger), simulation_(simulation), shape_(std::move(shape)), pose_(pose) {
  if (body && !is_trigger) {
    body->solids_.push_back(this);
    // The identity is a placeholder, which BalanceFixtures replaces at once. The list and the
    // compound have to grow together to stay in the same order.
    body->compound_.addChildShape(btTransform::getIdentity(), &shape_->Bullet());
    body->BalanceFixtures();
    return;
  }
  if (body) body->triggers_.push_back(this);

  const Pose world_pose = WorldPose();
  bullet_ = std::make_unique<btCollisionObject>();
  bullet_->setCollisionShape(&shape_->Bullet());
  bullet_->setWorldTransform(ToBullet(world_pose.position, world_pose.rotation));
  bullet_->setUserPointer(&alone_);
  bullet_->setFriction(kFriction);
  // Bullet still finds the contacts of a trigger but does not push anything because of them.
  if (is_trigger) bullet_->setCollisionFlags(bullet_->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // Bullet skips a pair when both objects are inactive. Fixed ones sleep and cost little, while a
  // carried trigger stays awake so that it meets them too.
  bullet_->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  const Group group = body ? kCarriedTrigger : is_trigger ? kFixedTrigger : kFixed;
  simulation_.world_.addCollisionObject(bullet_.get(), group, GroupsMetBy(group));
  MoveBulletObject();  // Pads its box.
}

Fixture::~Fixture() {
  if (bullet_) {
    simulation_.world_.removeCollisionObject(bullet_.get());
    // Solid fixtures have no object of their own, so this branch is for carried triggers and
    // fixtures without a body.
    if (body) std::erase(body->triggers_, this);
    return;
  }
  // Bullet fills the gap with the last child, and the contacts it remembers go by the children's places.
  const auto place = std::ranges::find(body->solids_, this);
  // The list repeats Bullet's swap: removing B from A, B, C, D leaves A, D, C in both.
  body->compound_.removeChildShapeByIndex(static_cast<int>(place - body->solids_.begin()));
  *place = body->solids_.back();
  body->solids_.pop_back();
  // Drops the remembered contacts, whose child numbers may now mean another fixture or none.
  simulation_.world_.getPairCache()->cleanProxyFromPairs(body->bullet_.getBroadphaseHandle(), &simulation_.dispatcher_);
  body->BalanceFixtures();
}

void Fixture::SetPose(const Pose& pose) {
  // Spares an unchanged fixture the work below, which for a solid goes through the whole body.
  if (pose == pose_) return;
  pose_ = pose;
  if (bullet_) {
    MoveBulletObject();
  } else {
    // Moving a solid shifts the body's centre of mass and inertia, so its siblings are placed
    // again as well.
    body->BalanceFixtures();
  }
}

void Fixture::MoveBulletObject() {
  const Pose pose = WorldPose();
  bullet_->setWorldTransform(ToBullet(pose.position, pose.rotation));
  // The broadphase does not notice the new transform by itself, and both rays and pairs depend on
  // its box.
  simulation_.world_.updateSingleAabb(bullet_.get());
}

}  // namespace ostrada::physics
