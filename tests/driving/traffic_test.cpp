// Traffic cars on the real physics, with the controller's default torques.

#include <cmath>

#include <gmock/gmock.h>

#include "driving/traffic/ai_maker.h"
#include "support/allocation_counter.h"
#include "support/game.h"
#include "support/street.h"

namespace ostrada {
namespace {

using ColliderType = AIController::ColliderType;
using TrafficState = AIController::TrafficState;

/// What the last action left on a rear wheel.
struct Pedals {
  // Read from one wheel's collider, so a test sees what the controller left there and not what it
  // asked for.
  float motor = 0, brake = 0;

  // Compares both floats exactly, so an expected row must give the very torque that the controller
  // sets.
  bool operator==(const Pedals&) const = default;
  // GoogleTest finds this by argument-dependent lookup and prints a failed row as motor / brake,
  // such as "200 / 0".
  friend void PrintTo(const Pedals& pedals, std::ostream* out) { *out << pedals.motor << " / " << pedals.brake; }
};

/// One traffic car at the origin, on a straight road along z.
struct Road {
  // Holds only while the car faces along z, because the length to the nose is added to z without
  // regard to rotation.
  float Nose() const { return car->Node().Position().z + StandardCar::kNose; }
  Pedals CurrentPedals() const {
    // Wheel 2 receives both motor and brake torque, while the front wheels get no motor torque and
    // would hide half of a decision.
    return {car->wheels[2].collider->MotorTorque(), car->wheels[2].collider->BrakeTorque()};
  }

  /// Its tail, or its nose when `gap` is negative, is that far from the traffic car.
  Ref<CarParam> Park(float gap, float x = 0) {
    // The node sits in the middle of the body, so a whole car length is added on the same side as
    // the gap. With 0.8 the centres are 0.8 plus one length apart, which leaves 0.8 between the
    // bumpers; copysign does the same backwards for -0.25.
    const Ref<CarParam> parked = street.AddCar({x, 0, gap + std::copysign(StandardCar::kSize.z, gap)});
    // Keeps the parked car where it is in tests that go on to run the physics.
    parked->BrakeTorque(1000);
    return parked;
  }

  /// One decision at that speed, without a physics step.
  Pedals Decide(float speed) {
    // Callers give speeds in the controller's own unit, the one its thresholds of 20 and 60 use,
    // so it is divided back into a velocity here.
    car->_rigidbody->SetVelocity(kForward * speed / AIController::SPEED_UNIT);
    controller->Update();
    return CurrentPedals();
  }

  /// The seconds until the condition holds; more than `limit` when it never does.
  template <class Condition>
  float SecondsUntil(Condition condition, float limit = 60) {
    int frames = 0;
    // The condition is checked before each frame, so one that holds already gives 0. On a timeout
    // the count ends one past the limit: with 30 seconds it stops at 1801 frames and returns about
    // 30.02, which is why a test can prove "never" with EXPECT_GT(..., 30).
    for (; !condition() && static_cast<float>(frames) <= limit * 60; ++frames) game.RunFrames(1);
    return static_cast<float>(frames) / 60;
  }

  // Members are built in this order and destroyed in reverse: the game has to exist before the
  // street and its objects, and the car needs the road.
  Game game;
  Street street;
  // The road starts 50 behind the origin and the car is put 50 along it, which places the car at z
  // = 0.
  Ref<GameObject> road = street.AddStraightRoad({0, 0, -50});
  Ref<CarParam> car = street.AddTrafficCar(road, 50);
  Ref<AIController> controller = car->GetComponent<AIController>();
  Ref<AIProgressTracker> tracker = car->GetComponent<AIProgressTracker>();
};

TEST(TrafficSensing, TellsCarsAndLightsApart) {
  Road road;
  // With nothing ahead the length is -1, unlike the -2 further down for a light that was met but
  // does not apply.
  EXPECT_EQ(road.controller->CheckHitDistance().len, -1);

  const Ref<CarParam> ahead = road.Park(0.8f, /*x=*/-0.2f);  // Only the left ray meets it.
  ahead->_rigidbody->SetVelocity({0, 0, 2});
  AIController::ColliderData data = road.controller->CheckHitDistance();
  EXPECT_NEAR(data.len, 0.8f, 1e-4);
  EXPECT_EQ(data.type, ColliderType::Car);
  // A velocity of 2 is reported as 54.74, so one unit of velocity counts as 27.37 here.
  EXPECT_FLOAT_EQ(data.Speed, 54.74f);
  ahead->Owner().SetLayer(Layers::NameToLayer("AILayer"));
  EXPECT_EQ(road.controller->CheckHitDistance().type, ColliderType::AICar);
  // An inactive car is no longer met by the rays, so this call is a miss, yet the speed from the
  // earlier hit is still reported.
  ahead->Owner().SetActive(false);
  EXPECT_FLOAT_EQ(road.controller->CheckHitDistance().Speed, 54.74f) << "a miss keeps the last speed";

  const TrafficLight light = road.street.AddRedLight({0, 0, 1});
  data = road.controller->CheckHitDistance();
  EXPECT_EQ(std::tuple(data.type, data.hit, data.Speed), std::tuple(ColliderType::Traffic, light.trigger, 0));
  EXPECT_TRUE(road.controller->CheckRed() && !road.controller->CheckGreen());
  // Turned by 150 degrees the light no longer faces this car. The hit then counts as None with
  // length -2, and CheckRed stops reporting red although the light has not changed.
  light.trigger->SetEulerAngles({0, 150, 0});
  data = road.controller->CheckHitDistance();
  EXPECT_EQ(std::tuple(data.type, data.len), std::tuple(ColliderType::None, -2));
  EXPECT_FALSE(road.controller->CheckRed());
}

// Each row sets up one situation, takes a single decision and compares the rear wheel's torques.
// Many rows come in pairs just on either side of a threshold, so a shifted limit or a swapped
// comparison fails one of the two.
TEST(TrafficTree, EachSituationGetsItsTorques) {
  constexpr Pedals kDrive{200, 0}, kCoast{0, 0}, kCreep{5, 0}, kSoft{0, 50}, kTurn{0, 300}, kHard{0, 1000};
  // The state set up before the decision. Finding it afterwards shows that the controller touched
  // neither pedal.
  constexpr Pedals kUntouched{0, 7};
  enum Ahead { kNothing, kRed, kGreen, kOthersLight, kCar };
  struct Case {
    Ahead ahead;
    // The gap runs from the traffic car's nose to the light or to the tail of the car ahead; rows
    // with nothing ahead ignore it.
    float gap, speed;
    Pedals pedals;
    float steer = 0;
    // The first puts the tracker one lane to the left without moving the car; the second sets the
    // state a car is in for a while after leaving a light.
    bool left_lane = false, released = false;
  };
  for (int row = 0; const Case& each : {
                        // The speed limits lie at 60 on a free road, at 20 in a turn or after a
                        // light, and at 2 behind a car. A steer of 0.9 still counts as straight,
                        // while 1 and -1 count as turning. For a red light the brake changes
                        // between 0.31 and 0.29, and at 1.01 the car still drives.
                        Case{kNothing, 0, 59.9f, kDrive},
                        Case{kNothing, 0, 60.1f, kCoast},
                        Case{kNothing, 0, 59.9f, kDrive, 0.9f},
                        Case{kNothing, 0, 20.1f, kTurn, -1},
                        Case{kNothing, 0, 19.9f, kCreep, 1},
                        Case{kNothing, 0, 20.1f, kSoft, 0, false, true},
                        Case{kNothing, 0, 19.9f, kCreep, 0, false, true},
                        Case{kRed, 1.01f, 30, kDrive},
                        Case{kRed, 0.31f, 30, kSoft},
                        Case{kRed, 0.29f, 30, kHard},
                        Case{kGreen, 0.5f, 20.1f, kSoft},
                        Case{kGreen, 0.5f, 19.9f, kDrive},
                        Case{kOthersLight, 0.5f, 30, kUntouched},
                        Case{kCar, 0.31f, 20.1f, kSoft},
                        Case{kCar, 0.31f, 2.1f, kCreep},
                        Case{kCar, 0.31f, 1.9f, kUntouched},
                        Case{kCar, 0.29f, 2.1f, kHard},
                        Case{kCar, 0.8f, 30, kSoft, 5},
                        Case{kCar, 0.8f, 30, kSoft, 0, true},
                        Case{kCar, 0.8f, 30, kHard, 5, true},
                        Case{kCar, 0.8f, 30, kHard, 0, true, true},
                    }) {
    // A new scene for each row keeps timers, lane and state of one decision out of the next.
    Road road;
    const Vector3 line{0, 0, road.Nose() + each.gap};
    if (each.ahead == kRed || each.ahead == kGreen) road.street.AddRedLight(line).SetGreen(each.ahead == kGreen);
    // Faces the opposite way, so it is a light for other traffic, and its row expects the pedals
    // to stay as they were.
    if (each.ahead == kOthersLight) road.street.AddRedLight(line, -kForward);
    if (each.ahead == kCar) road.Park(each.gap);
    if (each.left_lane) road.tracker->SwitchLeft();
    if (each.released) road.controller->trafficState = TrafficState::Work;
    road.car->RefreshSteer(each.steer);
    // BrakeTorque also clears the motor on the rear wheels, which gives exactly 0 / 7.
    road.car->BrakeTorque(kUntouched.brake);
    EXPECT_EQ(road.Decide(each.speed), each.pedals) << "row " << row;
    ++row;
  }
}

// Lane 0 is the middle, 1 the left and -1 the right. Left is tried first, right if a car stands on
// the left, and the car stays put if both sides are taken, if a light is within sight or if it is
// steering already.
TEST(TrafficTree, AStoppedCarIsPassedOnAFreeSideUnlessALightIsNear) {
  struct Case {
    bool left_taken, right_taken, light, steering;
    int lane;
  };
  for (const Case& each :
       {Case{false, false, false, false, 1}, Case{true, false, false, false, -1}, Case{true, true, false, false, 0},
        Case{false, false, true, false, 0}, Case{false, false, false, true, 0}}) {
    Road road;
    road.Park(2.9f);
    // One lane is 0.35 wide, so these cars stand right beside the traffic car in the neighbouring
    // lanes.
    if (each.left_taken) road.street.AddCar({-0.35f, 0, 0});
    if (each.right_taken) road.street.AddCar({0.35f, 0, 0});
    if (each.light) road.street.AddRedLight({0, 0, 30});
    if (each.steering) road.car->RefreshSteer(1);
    road.Decide(30);
    EXPECT_EQ(road.tracker->RoadIndex(), each.lane);
  }

  Road road;
  road.Park(2.9f);
  road.tracker->SwitchRight();
  // From -1 on the right the first decision goes to 0 and the second to 1. There is no lane
  // further left, so the third goes back to 0.
  for (const int lane : {0, 1, 0}) {
    road.Decide(30);
    EXPECT_EQ(road.tracker->RoadIndex(), lane) << "a lane a frame, though a change is under way";
  }
}

// In the Work state a standing car goes into reverse on the first decision instead of waiting
// three seconds. What lies behind it matters from the second decision on: free road gives motor
// -5, a car behind gives the soft brake but keeps the state, and a kerb ends the state with both
// pedals at 0.
TEST(TrafficTree, ACarThatIsHeldUpInAJunctionReversesAtOnceIfThereIsRoom) {
  struct Case {
    bool car_behind, kerb_behind;
    Pedals pedals;
    bool reversing;
  };
  for (const Case& each :
       {Case{false, false, {-5, 0}, true}, Case{true, false, {0, 50}, true}, Case{false, true, {0, 0}, false}}) {
    Road road;
    road.Park(0.5f);
    if (each.car_behind) road.Park(-0.25f);
    if (each.kerb_behind) road.street.AddBlock({0, 0, -StandardCar::kNose - 0.15f}, {1, 0.2f, 0.2f});
    road.controller->trafficState = TrafficState::Work;
    road.Decide(0);
    // The first decision only enters the state, so the pedals are compared after a second one.
    EXPECT_TRUE(road.controller->IsCarBackState());
    EXPECT_EQ(road.Decide(0), each.pedals);
    EXPECT_EQ(road.controller->IsCarBackState(), each.reversing);
  }
}

TEST(Traffic, CruisesNearSixtyInItsLane) {
  Road road;
  // Gives the car time to reach its speed, since the band of 56 to 64 is then checked on every
  // frame for 20 seconds.
  road.game.RunSeconds(2);
  for (int frame = 0; frame < 20 * 60; ++frame) {
    road.game.RunFrames(1);
    ASSERT_NEAR(SpeedUnits(*road.car), 60, 4);
    ASSERT_NEAR(road.car->Node().Position().x, 0, 0.01f);
  }
}

TEST(Traffic, StopsAtARedLightAndLeavesOnGreenGentlyForSixSeconds) {
  Road road;
  const TrafficLight light = road.street.AddRedLight({0, 0, 10});
  road.game.RunSeconds(30);
  // Allows the nose to stop between 0.1 and 0.4 before the light at z = 10, the range in which the
  // decisions change from soft to hard braking.
  EXPECT_NEAR(road.Nose(), 9.75f, 0.15f);
  EXPECT_LT(SpeedUnits(*road.car), 0.01f);

  light.SetGreen(true);
  EXPECT_LT(road.SecondsUntil([&] { return road.Nose() > 10; }), 1);
  float fastest = 0;
  // The lambda doubles as a probe: it runs before each frame, so it also records the highest speed
  // on the way. The six seconds count from the moment the nose passes the light, not from the
  // switch to green.
  EXPECT_NEAR(road.SecondsUntil([&] {
    fastest = std::max(fastest, SpeedUnits(*road.car));
    return road.controller->trafficState == TrafficState::None;
  }),
              6, 0.05f);
  // After a light the car brakes softly above 20 and creeps below it, so it overshoots 20 only a
  // little. Once the state is None the full torque takes it to 60 within a second.
  EXPECT_LT(fastest, 26);
  EXPECT_LT(road.SecondsUntil([&] { return SpeedUnits(*road.car) >= 60; }), 1);
}

TEST(Traffic, QueuesAtALightWithoutTouching) {
  Road road;
  const TrafficLight light = road.street.AddRedLight({0, 0, 10});
  std::vector<Ref<CarParam>> queue{road.car};
  // Progress falls from 50 to 35, so each entry in the queue stands behind the one before it;
  // some_touch and the checks below rely on that order.
  for (const float progress : {47, 43, 40, 35}) queue.push_back(road.street.AddTrafficCar(road.road, progress));
  const auto gap_before = [&](std::size_t i) {
    return queue[i - 1]->Node().Position().z - queue[i]->Node().Position().z - StandardCar::kSize.z;
  };
  const auto some_touch = [&] {
    for (std::size_t i = 1; i < queue.size(); ++i) {
      // Counts as touching slightly before the bodies meet, so a contact that the physics pushes
      // apart again is not missed.
      if (gap_before(i) < 0.02f) return true;
    }
    return false;
  };

  // Passes only if the condition never held, because SecondsUntil returns more than its limit in
  // that case alone.
  EXPECT_GT(road.SecondsUntil(some_touch, 30), 30);
  for (std::size_t i = 1; i < queue.size(); ++i) {
    EXPECT_LT(gap_before(i), 1);
    EXPECT_LT(SpeedUnits(*queue[i]), 2);
  }
  light.SetGreen(true);
  EXPECT_GT(road.SecondsUntil(some_touch, 50), 50);
  // The last car has to get well past the light at z = 10, so a queue that merely stays apart by
  // standing still fails.
  EXPECT_GT(queue.back()->Node().Position().z, 20);
}

TEST(Traffic, PassesAStoppedCarWithoutTouchingIt) {
  Road road;
  road.road->GetComponent<RoadOffset>()->IsOffset = true;  // For its long look ahead.
  // Setting the road with IsOffset on can put the car in another lane, so it is set again until
  // the car has the middle one. The comma makes sure that it happens at least once after the flag
  // has changed.
  while (road.tracker->SetRoad(road.road), road.tracker->RoadIndex() != 0) {
  }
  const Ref<CarParam> parked = road.Park(10);
  const Vector3 place = parked->Node().Position();

  EXPECT_LT(road.SecondsUntil([&] { return road.Nose() > 20; }), 40);
  // Either side will do, hence the absolute value: one lane is 0.35.
  EXPECT_NEAR(std::abs(road.car->Node().Position().x), 0.35f, 0.05f);
  EXPECT_LT(glm::distance(parked->Node().Position(), place), 1e-4);
}

TEST(Traffic, ReversesOutOfAJamAfterThreeSecondsAndForThreeSeconds) {
  Road road;
  // At 0.25 the gap is below the 0.3 at which the car brakes hard, so it stands from the start and
  // the three seconds begin at once.
  road.Park(0.25f);
  EXPECT_NEAR(road.SecondsUntil([&] { return road.controller->IsCarBackState(); }), 3, 0.05f);
  const float start = road.Nose();
  EXPECT_NEAR(road.SecondsUntil([&] { return !road.controller->IsCarBackState(); }), 3, 0.05f);
  EXPECT_LT(road.Nose(), start - 0.3f);
}

TEST(Traffic, BacksAwayFromAKerbThatStopsIt) {
  Road road;
  road.street.AddBlock({0, 0, 1}, {2, 0.2f, 0.2f});
  EXPECT_LT(road.SecondsUntil([&] { return road.controller->IsCarBackState(); }), 2);
  // Just short of the three seconds that reversing lasts, so the car has not yet had time to drive
  // up to the kerb again.
  road.game.RunSeconds(2.9);
  EXPECT_LT(road.Nose(), 0.7f);
}

TEST(Traffic, ACarWithoutACompanionSaysSoOnceAndStandsStill) {
  Game game;
  Street street;
  street.AddCar()->Owner().AddComponent<AIController>();
  game.RunFrames(3);
  // Three frames but a single element: the error is reported the first time and not again.
  EXPECT_THAT(game.TakeUncaught(), testing::ElementsAre(testing::HasSubstr("AIProgressTracker")));
}

/// Thirty cars on three lanes round an oval with a traffic light.
class RushHour {
 public:
  // Two straights of 40 and two half circles of radius 8 make a lap of 80 + 50.3, about 130. That
  // is the distance the long test asks of each car, and thirty cars 4.2 apart take up 121.8 of it.
  static constexpr float kStraight = 40, kBendRadius = 8;

  RushHour() {
    std::vector<Vector3> points;
    // The second pass mirrors the first through the origin, which closes the oval with the same
    // code.
    for (const float side : {1.0f, -1.0f}) {
      for (float z = -kStraight / 2; z < kStraight / 2; z += 2) points.push_back(side * Vector3(-kBendRadius, 0, z));
      // Stops at 165 because the point at 180 degrees, (8, 0, 20), is the first one of the
      // mirrored side and would otherwise appear twice.
      for (float degrees = 0; degrees < 180; degrees += 15) {
        points.push_back(side * (AngleAxis(degrees, kUp) * Vector3(-kBendRadius, 0, 0) + kForward * kStraight / 2.0f));
      }
    }
    const Ref<GameObject> road = street_.AddRoad(points, /*closed=*/true);
    // Has to be set before the cars are added, so that they spread over the three lanes.
    road->GetComponent<RoadOffset>()->IsOffset = true;
    for (int i = 0; i < 30; ++i) {
      cars.push_back(street_.AddTrafficCar(road, 4.2f * static_cast<float>(i)));
      AIMaker::Instance()->AddAI(cars.back()->Node());
    }
    street_.AddCar()->Owner().SetTag("car");
  }

  void RunSecond() {
    // In each minute the light is red for seconds 0 to 14 and green for 15 to 59, so ten minutes
    // hold ten queues.
    light_.SetGreen(seconds_++ % 60 >= 15);
    game.RunFrames(60);
  }

  /// From the middle lane.
  static float Stray(Vector3 position) {
    // The clamp yields the nearest point on the oval's axis: beside a straight it has the car's
    // own z, in a bend it is the centre of that bend. At (-8.3, 0, 10) the distance is 8.3 and the
    // result 0.3.
    const Vector3 on_axis{0, 0, std::clamp(position.z, -kStraight / 2, kStraight / 2)};
    return std::abs(glm::distance(position, on_axis) - kBendRadius);
  }

  Game game;
  std::vector<Ref<CarParam>> cars;

 private:
  Street street_;
  TrafficLight light_ = street_.AddRedLight({-kBendRadius, 0, 10});
  int seconds_ = 0;
};

TEST(Traffic, ThirtyCarsKeepTheirRoadForTenMinutesTheSameWayEveryTime) {
  // Three lanes of 0.35 reach 0.525 to either side of the middle lane.
  constexpr float kHalfRoad = 1.5f * 0.35f;
  std::vector<Vector3> ends[2];
  for (std::vector<Vector3>& end : ends) {
    // Built inside the loop, so the first scene is gone before the second starts and both begin
    // from the same state.
    RushHour scene;
    std::vector<float> travelled(scene.cars.size());
    for (int second = 0; second < 600; ++second) {
      scene.RunSecond();
      for (std::size_t i = 0; i < scene.cars.size(); ++i) {
        const Transform& node = scene.cars[i]->Node();
        // An up vector of 0.98 is a tilt of about 11 degrees, so this catches a car that begins to
        // tip over.
        ASSERT_GT(node.Up().y, 0.98f) << "car " << i << " in second " << second;
        ASSERT_LT(RushHour::Stray(node.Position()), kHalfRoad) << "car " << i << " in second " << second;
        // One sample a second, so the sum of the speeds is roughly the distance covered.
        travelled[i] += scene.cars[i]->CurrentSpeed();
      }
    }
    EXPECT_GT(std::ranges::min(travelled), 130) << "a lap";
    for (const Ref<CarParam>& car : scene.cars) {
      end.insert(end.end(), {car->Node().Position(), car->Node().Forward(), car->_rigidbody->Velocity()});
    }
  }
  // Exact equality on purpose: any dependence on addresses, real time or unseeded chance would
  // grow into a visible difference over ten minutes.
  EXPECT_EQ(ends[0], ends[1]);
}

TEST(Traffic, TrackingSensingDecidingAndDespawningAllocateNothing) {
  // Starts before the scene is built, so the check below proves that the counter sees allocations
  // before later zeros are trusted to mean anything.
  const AllocationCounter building;
  RushHour scene;
  scene.RunSecond();
  ASSERT_GT(building.Count(), 0) << "the counter works";
  for (int second = 0; second < 40; ++second) {
    scene.RunSecond();
    // Created after the second has run, so it covers just the direct updates below and not the
    // physics or the rest of a frame.
    const AllocationCounter allocations;
    for (const Ref<CarParam>& car : scene.cars) {
      car->GetComponent<AIProgressTracker>()->Update();
      car->GetComponent<AIController>()->Update();
    }
    AIMaker::Instance()->Update();
    ASSERT_EQ(allocations.Count(), 0) << second;
  }
}

}  // namespace
}  // namespace ostrada
