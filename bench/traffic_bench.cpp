// What a second of game time costs with many traffic cars, beside Bullet's own ray-cast vehicles.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/simulation/bullet_math.h"
#include "ratio.h"
#include "support/game.h"
#include "support/street.h"

namespace ostrada {
namespace {

using physics::ToBullet;

constexpr int kFramesPerSecond = 60;
constexpr float kStepSeconds = 0.02f;
constexpr int kWarmUpSeconds = 2;
constexpr int kMeasuredSeconds = 20;  // Then they are still on their roads.
constexpr float kCruisingSpeed = 60 / AIController::SPEED_UNIT;

// The cars stand in files, one to a road, too far apart to sense each other.
constexpr int kCarsPerRoad = 20;
constexpr float kCarSpacing = 4;
constexpr float kRoadSpacing = 1.5f;

// Fills one road after another. Car 45 is on road 45 / 20 = 2 at place 45 % 20 = 5, so it starts
// at x = 2 * 1.5 = 3 and z = 5 * 4 = 20.
Vector3 StartOf(int car) {
  return {static_cast<float>(car / kCarsPerRoad) * kRoadSpacing, 0,
          static_cast<float>(car % kCarsPerRoad) * kCarSpacing};
}

/// The whole frame: physics, tracking, sensing, the trees and the steering.
class Traffic {
 public:
  // A new road begins at every twentieth car, so 200 cars use 10 roads. At least one car is
  // needed, because Speed reads the last one.
  explicit Traffic(int count) {
    Ref<GameObject> road;
    for (int car = 0; car < count; ++car) {
      if (car % kCarsPerRoad == 0) road = street_.AddStraightRoad(StartOf(car));
      last_car_ = street_.AddTrafficCar(road, StartOf(car).z);
    }
  }

  void RunFrame() { game_.RunFrames(1); }
  float Speed() const { return last_car_->CurrentSpeed(); }

 private:
  // Declared before the street and the car reference, so the game is made first and destroyed
  // last.
  Game game_;
  Street street_;
  Ref<CarParam> last_car_;
};

/// The same cars as Bullet's vehicles, each casting the six rays a frame that a cruising traffic car casts.
class BulletTraffic {
 public:
  explicit BulletTraffic(int count) {
    world_.addRigidBody(&ground_);
    // Bullet then refreshes the bounding boxes of active bodies only, and leaves the resting
    // ground out.
    world_.setForceUpdateAllAabbs(false);
    for (int car = 0; car < count; ++car) cars_.push_back(std::make_unique<Car>(*this, StartOf(car)));
  }

  // The cars take themselves out of the world as they die, so they go while it still exists. The
  // ground must leave by hand: it is declared after the world and destroyed before it, and the
  // world would otherwise still point to it.
  ~BulletTraffic() {
    cars_.clear();
    world_.removeRigidBody(&ground_);
  }

  void RunFrame() {
    // A frame of 1/60 s is shorter than a step of 0.02 s, so some frames advance by no step at
    // all: 60 frames make about 50 steps. Drive still runs once a frame.
    world_.stepSimulation(1.0f / kFramesPerSecond, /*maxSubSteps=*/2, kStepSeconds);
    for (const auto& car : cars_) car->Drive();
  }

  float Speed() const { return cars_.back()->body.getLinearVelocity().length(); }

 private:
  struct Car {
    Car(BulletTraffic& traffic, Vector3 start)
        : world(traffic.world_), body(StandardCar::kMass, nullptr, &traffic.box_, Inertia(traffic.box_)) {
      // The body has no motion state, so its start is set here. Its origin is the centre of the
      // box, not that of the car.
      body.setCenterOfMassTransform(ToBullet(start + StandardCar::kBoxCenter, kNoRotation));
      // Keeps Bullet from putting a slow car to sleep, which would stop its simulation.
      body.setActivationState(DISABLE_DEACTIVATION);
      vehicle.setCoordinateSystem(0, 1, 2);
      const WheelSettings wheel;
      // Signs that mirror the front right hub to the four corners. The order fixes the wheel
      // numbers: 0 and 1 in front, 2 and 3 at the rear, which Drive relies on.
      for (const Vector3 corner : {Vector3(-1, 1, 1), Vector3(1, 1, 1), Vector3(-1, 1, -1), Vector3(1, 1, -1)}) {
        // Moves the hub from the car's coordinates to the box's, then up by half the rest length,
        // 0.015, to where the suspension starts.
        const Vector3 top = StandardCar::kFrontRightHub * corner - StandardCar::kBoxCenter + kUp * kRestLength / 2.0f;
        vehicle.addWheel(ToBullet(top), {0, -1, 0}, {-1, 0, 0}, kRestLength, wheel.radius, tuning, corner.z > 0);
      }
      world.addRigidBody(&body);
      world.addAction(&vehicle);
    }

    ~Car() {
      world.removeAction(&vehicle);
      world.removeRigidBody(&body);
    }

    static btVector3 Inertia(const btCollisionShape& shape) {
      btVector3 inertia;
      shape.calculateLocalInertia(StandardCar::kMass, inertia);
      return inertia;
    }

    static btRaycastVehicle::btVehicleTuning Tuning() {
      btRaycastVehicle::btVehicleTuning tuning;  // For each unit of the chassis's mass.
      tuning.m_suspensionStiffness = 160;
      tuning.m_suspensionCompression = tuning.m_suspensionDamping = 5;
      tuning.m_maxSuspensionForce = 1e6f;
      return tuning;
    }

    void Drive() {
      const btTransform& pose = body.getWorldTransform();
      // Two reaches times three sides make the six rays. They start at the nose, at the left,
      // middle and right, and run along the car's forward axis.
      for (const float reach : {1.0f, 3.0f}) {
        for (const float side : {0.5f, 0.0f, -0.5f}) {
          const btVector3 from = pose * btVector3(side * StandardCar::kSize.x, 0.025f, StandardCar::kNose);
          const btVector3 to = from + pose.getBasis().getColumn(2) * reach;
          btCollisionWorld::ClosestRayResultCallback hit(from, to);
          // Bullet puts static bodies such as the ground in another group, so the rays test moving
          // bodies alone.
          hit.m_collisionFilterMask = btBroadphaseProxy::DefaultFilter;
          world.rayTest(from, to, hit);
          benchmark::DoNotOptimize(hit.m_closestHitFraction);
        }
      }
      // Full force below cruising speed and none above it, so the speed hovers around the target.
      // A wheel keeps its force until it is set again, so the 0 must be applied too.
      const float force = body.getLinearVelocity().length() < kCruisingSpeed ? kEngineForce : 0;
      vehicle.applyEngineForce(force, 2);
      vehicle.applyEngineForce(force, 3);
    }

    static constexpr float kRestLength = 0.03f;
    static constexpr float kEngineForce = 2000;

    // The order of these members matters: the ray caster needs the world, and the vehicle needs
    // the tuning, the body and the ray caster.
    btDiscreteDynamicsWorld& world;
    btRigidBody body;
    btRaycastVehicle::btVehicleTuning tuning = Tuning();
    btDefaultVehicleRaycaster raycaster{&world};
    btRaycastVehicle vehicle{tuning, &body, &raycaster};
  };

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  btStaticPlaneShape plane_{{0, 1, 0}, 0};  // Its wheels miss a box as large as the street.
  btBoxShape box_{ToBullet(StandardCar::kSize / 2.0f)};
  btRigidBody ground_{0, nullptr, &plane_};
  std::vector<std::unique_ptr<Car>> cars_;
};

// One iteration is a second of game time, 60 frames. The cars get up to speed in the warm-up,
// outside the timed loop.
template <class Scene>
void RunSeconds(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range()));
  for (int frame = 0; frame < kWarmUpSeconds * kFramesPerSecond; ++frame) scene.RunFrame();
  for (auto _ : state) {
    for (int frame = 0; frame < kFramesPerSecond; ++frame) scene.RunFrame();
  }
  // More than 10% off cruising speed counts as a failure. The reporter ignores failed runs, so no
  // ratio is printed from them.
  if (std::abs(scene.Speed() / kCruisingSpeed - 1) > 0.1f) state.SkipWithError("the cars are not cruising");
}

// The fixed count keeps the library from choosing more iterations, which would drive the cars past
// the ends of their roads. The names replace the template's, and the ratios below refer to them.
BENCHMARK(RunSeconds<Traffic>)->Name("TrafficSecond")->Arg(200)->Arg(400)->Iterations(kMeasuredSeconds);
BENCHMARK(RunSeconds<BulletTraffic>)->Name("BulletVehiclesSecond")->Arg(200)->Iterations(kMeasuredSeconds);
const Ratio kTrafficRatio("TrafficSecond/200", "BulletVehiclesSecond/200", 1.5);
const Ratio kGrowthRatio("TrafficSecond/400", "TrafficSecond/200", 2.5);

}  // namespace
}  // namespace ostrada
