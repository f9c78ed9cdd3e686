// The behaviour tree of `AIController`.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory_resource>

#include "driving/traffic/ai_controller.h"
#include "driving/traffic/traffic_layers.h"
#include "platform/physics/collider.h"
#include "platform/scoped.h"

namespace ostrada {
namespace {

// Speed units.
constexpr float kStandstill = 2;
constexpr float kSlow = 20;
constexpr float kCruising = 60;

constexpr float kHardSteerDegrees = 1;

// How far the tree's own rays reach.
constexpr float kKerbReach = 0.1f;
constexpr float kNeighbourReach = 0.3f;
constexpr float kPassingReach = 3;
constexpr float kLightReach = 30;

// Seconds.
constexpr float kPullingAwayTime = 6;
constexpr float kReversingTime = 3;
constexpr float kPatience = 3;

using Branch = std::shared_ptr<NodeRoot>;
using Branches = std::initializer_list<Branch>;
using ConditionDelegate = std::function<bool()>;
using ActionDelegate = std::function<void()>;

/// Where the nodes of the tree that is being built go.
thread_local std::pmr::memory_resource* building_tree = nullptr;

/// Gives each node, with the count of its owners, a line of memory to itself when it fits one, next to the others of
/// its tree: a tick then finds them in as few trips to memory as there are nodes. The memory goes with the controller.
template <class T>
struct TreeAllocator {
  using value_type = T;

  // Used as the alignment, so two nodes do not share a line: a 48-byte node fills the start of
  // one, and an 80-byte node takes up two.
  static constexpr std::size_t kLine = 64;

  TreeAllocator() = default;
  // allocate_shared converts the allocator to one for its own type, which holds the node and the
  // count together.
  template <class U>
  explicit TreeAllocator(const TreeAllocator<U>&) {}

  // building_tree must be set whenever a node is made; BuildTree sees to it.
  T* allocate(std::size_t count) { return static_cast<T*>(building_tree->allocate(count * sizeof(T), kLine)); }
  void deallocate(T*, std::size_t) {}  // All of it goes at once, with the controller.

  // The allocators have no state and freeing does nothing, so each can stand in for another.
  template <class U>
  bool operator==(const TreeAllocator<U>&) const {
    return true;
  }
};

template <class Node, class... Args>
std::shared_ptr<Node> MakeNode(Args&&... args) {
  return std::allocate_shared<Node>(TreeAllocator<Node>(), std::forward<Args>(args)...);
}

template <class Combiner, class... Args>
Branch Combine(Branches children, Args... args) {
  const auto node = MakeNode<Combiner>(args...);
  // Room for the children is taken once, before they are added, so the list need not grow on the
  // way.
  node->Reserve(children.size());
  for (const Branch& child : children) node->AddNode(child);
  return node;
}

// In a Select the order is the priority: it takes the first child that does not fail. A Sequence
// stops at the first child that does, so conditions stand before the actions they guard.
Branch Select(Branches children) { return Combine<NodeSelect>(children); }
Branch Sequence(Branches children) { return Combine<NodeSequence>(children); }
Branch Parallel(Branches children) { return Combine<NodeParallel>(children); }

}  // namespace

// A condition without a test fails. The test is public so that CarReverseCondition can copy it.
class AIController::CarCondition final : public NodeCondition {
 public:
  explicit CarCondition(ConditionDelegate test) : condition(std::move(test)) {}
  ResultType Tick() override { return condition && condition() ? ResultType::Success : ResultType::Fail; }

  const ConditionDelegate condition;
};

// Copies the test, not the node, so one leaf can serve both ways. An empty test fails here too,
// and is not turned into a success.
class AIController::CarReverseCondition final : public NodeCondition {
 public:
  explicit CarReverseCondition(const CarCondition& other) : condition(other.condition) {}
  ResultType Tick() override { return condition && !condition() ? ResultType::Success : ResultType::Fail; }

 private:
  ConditionDelegate condition;
};

// Succeeds whatever the effect does, so it does not hold up the rest of a Sequence. Delay takes
// the bare function from it to run at the end.
class AIController::CarBTAction final : public NodeAction {
 public:
  explicit CarBTAction(ActionDelegate effect) : action(std::move(effect)) {}
  ResultType Tick() override {
    if (action) action();
    return ResultType::Success;
  }

  const ActionDelegate action;
};

/// Holds one car's leaves while its tree is put together from them. Only the delays are ever running, and while one is,
/// ticks go straight back into it: the conditions before it are not asked again.
class AIController::TreeBuilder {
 public:
  explicit TreeBuilder(AIController& controller) : controller_(controller) {}

  // The builder can go once this returns, since the branches share ownership of their leaves.
  // BackingOut stands before BehindCar, so a reversing car with another in front is handled there
  // first. On a free road, stuck, turn and cruise refuse a reversing car, which then falls through
  // to BackingOut unless pass or pull_away takes it.
  Branch Root() const { return Select({FreeRoad(), AtLight(), BackingOut(), BehindCar()}); }

 private:
  using AI = AIController;
  using Condition = std::shared_ptr<CarCondition>;
  using Action = std::shared_ptr<CarBTAction>;

  Branch FreeRoad() const {
    // Tries the left lane before the right; each needs a free side and a lane to go to. A light
    // within 30 rules it out, since the car in front may be waiting there.
    const Branch pass = Sequence({StoppedCarWithin3, Not(LightWithin30), SteeringStraight,
                                  Select({Sequence({Not(CarLeft), CanSwitchLeft, ChangeLaneLeft}),
                                          Sequence({Not(CarRight), CanSwitchRight, ChangeLaneRight})})});
    // StartReverse only sets the state; the torque comes from a branch that asks for Reversing on
    // a later tick.
    const Branch stuck = Sequence({NotReversing, NearlyStopped, RoadAheadLow, StartReverse});
    // After a green light the car creeps for 6 seconds, then the mark is cleared. Not(CarAhead)
    // stands inside the delay because conditions before it are not asked again while it runs.
    const Branch pull_away = Sequence(
        {TrafficWorking, Delay(kPullingAwayTime, ClearTrafficWork, {Not(CarAhead), BySpeed(BrakeSoft, Creep)})});
    const Branch turn = Sequence({NotReversing, SteeringHard, BySpeed(BrakeSteer, Creep)});
    // At 59 the motor pulls, at 60 it gets no torque, so the speed hovers about 60.
    const Branch cruise =
        Select({Sequence({NotReversing, AtLeast60, Coast}), Sequence({NotReversing, Not(AtLeast60), Drive})});
    return Sequence({NoObstacle, Select({pass, stuck, pull_away, turn, cruise})});
  }

  Branch AtLight() const {
    // On a light that is not green, the car brakes softly while farther than MinLenght and hard
    // from there on.
    const Branch wait =
        Sequence({Not(CheckGreen), Select({Sequence({ObstacleFar, BrakeSoft}), Sequence({ObstacleClose, BrakeHard})})});
    // The mark is set only on the slow side, together with the drive; it is what opens pull_away
    // and clear_junction later.
    const Branch go = Sequence({CheckGreen, BySpeed(BrakeSoft, Parallel({Drive, MarkTrafficWork}))});
    return Sequence({LightAhead, Select({wait, go})});
  }

  Branch BackingOut() const {
    const Branch blocked = Sequence({CarBehind, BrakeSoft});
    // Reversing is asked again inside the delay, since the one in front of the Select is skipped
    // while the delay runs. After 3 seconds StopReverse ends the manoeuvre.
    const Branch back =
        Sequence({Not(CarBehind), Not(RoadBehindLow), Delay(kReversingTime, StopReverse, {Reversing, Reverse})});
    const Branch give_up = Sequence({RoadBehindLow, StopReverse});
    return Sequence({Reversing, Select({blocked, back, give_up})});
  }

  Branch BehindCar() const {
    const Branch back =
        Sequence({Reversing, Select({Sequence({CarBehind, BrakeSoft}), Sequence({Not(CarBehind), Reverse})})});
    // Just after a light the car backs off from a stopped one at once, without the wait of
    // lose_patience.
    const Branch clear_junction = Sequence({TrafficWorking, HitCarStopped, NotReversing, NearlyStopped, StartReverse});
    // The first match wins: on the left lane a turn or a fresh start from a light brakes hard;
    // otherwise speed decides, so 30 brakes softly and 15 creeps.
    const Branch follow = Sequence(
        {Not(NearlyStopped), ObstacleFar,
         Select({Sequence({SteeringHard, LeftLane, BrakeHard}), Sequence({TrafficWorking, LeftLane, BrakeHard}),
                 Sequence({AtLeast20, BrakeSoft}), Sequence({AtMost20, Creep})})});
    const Branch stop = Sequence({Not(NearlyStopped), ObstacleClose, BrakeHard});
    // Standing for 3 seconds behind a car starts a reverse, but not near a light, where waiting is
    // normal. NearlyStopped sits inside the delay to be asked on each tick.
    const Branch lose_patience = Sequence({Not(LightWithin30), Delay(kPatience, StartReverse, {NearlyStopped})});
    return Sequence({CarAhead, Select({back, clear_junction, follow, stop, lose_patience})});
  }

  // Both tests hold at exactly 20, and the fast branch wins because it comes first.
  Branch BySpeed(const Branch& when_fast, const Branch& when_slow) const {
    return Select({Sequence({AtLeast20, when_fast}), Sequence({AtMost20, when_slow})});
  }

  static Branch Not(const Condition& condition) { return MakeNode<CarReverseCondition>(*condition); }

  static Branch Delay(float seconds, const Action& at_end, Branches guard_and_body) {
    return Combine<NodeDelay>(guard_and_body, seconds, at_end->action);
  }

  // The leaves refer to the controller, so it must outlive the tree. A lambda without captures
  // converts to the plain pointer taken here.
  Condition If(bool (*test)(AI&)) const {
    return MakeNode<CarCondition>([&ai = controller_, test] { return test(ai); });
  }

  // Takes a pointer to the member, so the fan is read at each tick and not fixed when the tree is
  // built.
  Condition IfHit(Rays AI::*fan, float length, int layers) const {
    return MakeNode<CarCondition>([=, &ai = controller_] { return ai.FirstHit(ai.*fan, length, layers).has_value(); });
  }

  Action Do(void (*effect)(AI&)) const {
    return MakeNode<CarBTAction>([&ai = controller_, effect] { effect(ai); });
  }

  static float Speed(const AI& ai) { return SpeedOf(*ai.car_param); }

  // Goes on past rays that meet nothing, a moving car or a collider without a CarParam, until one
  // finds a car at speed 2 or less.
  static bool SeesStoppedCar(AI& ai) {
    return std::ranges::any_of(ai.rays.origins, [&](Vector3 origin) {
      const std::optional<RaycastHit> hit = ai.Cast(ai.rays, origin, kPassingReach, kCarLayers);
      const Ref<CarParam> car = hit ? hit->collider->GetComponent<CarParam>() : nullptr;
      return car && SpeedOf(*car) <= kStandstill;
    });
  }

  static bool SeesCar(AI& ai) {
    return ai.colliderData.type == ColliderType::Car || ai.colliderData.type == ColliderType::AICar;
  }

  // Also ends a reverse: Drive and Creep both clear the state, so the next tick no longer counts
  // as reversing.
  static void GoForward(AI& ai, float torque) {
    ai.State = AIState::None;
    ai.car_param->Motor(torque);
  }

  // Must stay above the leaves: members are initialised in the order of declaration, and the
  // leaves' initialisers read it through If, IfHit and Do.
  AIController& controller_;

  const Condition NoObstacle = If([](AI& ai) { return ai.colliderData.len == kNothingAhead; });
  // Together with ObstacleFar this splits the distances without a gap; exactly MinLenght counts as
  // close.
  const Condition ObstacleClose = If([](AI& ai) { return ai.colliderData.len <= ai.MinLenght; });
  const Condition ObstacleFar = If([](AI& ai) { return ai.colliderData.len > ai.MinLenght; });
  const Condition LightAhead = If([](AI& ai) { return ai.colliderData.type == ColliderType::Traffic; });
  const Condition CheckGreen = If([](AI& ai) { return ai.CheckGreen(); });
  const Condition CarAhead = If(SeesCar);
  const Condition HitCarStopped = If([](AI& ai) { return ai.colliderData.Speed <= kStandstill; });

  // The sign is dropped, so -3 and 3 degrees are both hard steering, and exactly 1 is as well.
  const Condition SteeringHard = If([](AI& ai) { return std::abs(ai.car_param->Steer()) >= kHardSteerDegrees; });
  const Condition SteeringStraight = If([](AI& ai) { return std::abs(ai.car_param->Steer()) < kHardSteerDegrees; });
  const Condition NearlyStopped = If([](AI& ai) { return Speed(ai) <= kStandstill; });
  const Condition AtMost20 = If([](AI& ai) { return Speed(ai) <= kSlow; });
  const Condition AtLeast20 = If([](AI& ai) { return Speed(ai) >= kSlow; });
  const Condition AtLeast60 = If([](AI& ai) { return Speed(ai) >= kCruising; });

  const Condition TrafficWorking = If([](AI& ai) { return ai.trafficState == TrafficState::Work; });
  const Condition Reversing = If([](AI& ai) { return ai.IsCarBackState(); });
  const Condition NotReversing = If([](AI& ai) { return !ai.IsCarBackState(); });
  const Condition LeftLane = If([](AI& ai) { return ai.tracker->RoadIndex() == AIProgressTracker::Left; });
  const Condition CanSwitchLeft = If([](AI& ai) { return ai.tracker->CheckSwitchLeft(); });
  const Condition CanSwitchRight = If([](AI& ai) { return ai.tracker->CheckSwitchRight(); });

  const Condition RoadAheadLow = IfHit(&AI::rays_road, kKerbReach, kRoadLayers);
  const Condition RoadBehindLow = IfHit(&AI::rays_road_back, kKerbReach, kRoadLayers);
  const Condition CarBehind = IfHit(&AI::rays_back, kNeighbourReach, kCarLayers);
  const Condition CarLeft = IfHit(&AI::rays_left, kNeighbourReach, kCarLayers);
  const Condition CarRight = IfHit(&AI::rays_right, kNeighbourReach, kCarLayers);
  // Casts the front fan at the light triggers' layer only, whatever colour the light shows;
  // CheckGreen asks for that.
  const Condition LightWithin30 = IfHit(&AI::rays, kLightReach, kLightLayers);
  const Condition StoppedCarWithin3 = If(SeesStoppedCar);

  const Action BrakeSteer = Do([](AI& ai) { ai.car_param->BrakeTorque(ai.SteerBrake); });
  const Action BrakeHard = Do([](AI& ai) { ai.car_param->BrakeTorque(ai.MiniLenBrake); });
  const Action BrakeSoft = Do([](AI& ai) { ai.car_param->BrakeTorque(ai.LenBrake); });
  const Action Coast = Do([](AI& ai) { ai.car_param->Motor(0); });
  const Action Drive = Do([](AI& ai) { GoForward(ai, ai.Motor); });
  const Action Creep = Do([](AI& ai) { GoForward(ai, ai.TriafficMotor); });
  // Leaves the state alone, unlike Drive and Creep, so the car stays in reverse until StopReverse
  // or a forward action.
  const Action Reverse = Do([](AI& ai) { ai.car_param->Motor(-ai.TriafficMotor); });
  const Action MarkTrafficWork = Do([](AI& ai) { ai.trafficState = TrafficState::Work; });
  const Action ClearTrafficWork = Do([](AI& ai) { ai.trafficState = TrafficState::None; });
  const Action StartReverse = Do([](AI& ai) { ai.State = AIState::Back; });
  const Action StopReverse = Do([](AI& ai) { ai.State = AIState::None; });
  const Action ChangeLaneLeft = Do([](AI& ai) { ai.tracker->SwitchLeft(); });
  const Action ChangeLaneRight = Do([](AI& ai) { ai.tracker->SwitchRight(); });
};

std::shared_ptr<NodeRoot> AIController::BuildTree(AIController& controller) {
  // Set before the builder exists, since its leaves are allocated as its members are made. The
  // nodes live in the controller's memory, so the last reference to the tree must go before that
  // memory does. The pointer is per thread, so trees built on different threads do not mix.
  const Scoped<std::pmr::memory_resource*> building(building_tree, &controller.tree_memory);
  return TreeBuilder(controller).Root();
}

}  // namespace ostrada
