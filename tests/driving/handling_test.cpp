// How a vehicle behaves on the real physics, driven through CarParam with the traffic's default torques.

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "support/game.h"
#include "support/street.h"

namespace ostrada {
namespace {

using Tuning = std::function<void(CarParam&)>;

// Torques for one wheel: the expected values further down count kMotor on two wheels and
// kSoftBrake on four.
constexpr float kMotor = 200, kSoftBrake = 50, kHardBrake = 1000;
constexpr float kCruisingSpeed = 2.2f;

/// One car on level ground.
struct TestTrack {
  explicit TestTrack(const Tuning& tune = nullptr) {
    if (tune) tune(*car);
  }

  Vector3 Position() const { return car->Node().Position(); }
  // EulerAngles may give a slight tilt backwards as 359 degrees; remainder turns that into -1, so
  // that dips can be compared by size.
  float Pitch() const { return std::remainder(car->Node().EulerAngles().x, 360.0f); }
  float Yaw() const { return std::remainder(car->Node().EulerAngles().y, 360.0f); }

  /// Rolling freely.
  void Cruise() {
    for (int frame = 0; frame < 60; ++frame) {
      // Set again before each frame, since wheels that do not yet turn would slow the body. The 60
      // frames give them time to come up to speed.
      car->_rigidbody->SetVelocity(kForward * kCruisingSpeed);
      game.RunFrames(1);
    }
  }

  Game game;
  Street street;
  Ref<CarParam> car = street.AddCar();
};

float SpeedAfterPullingAway(const Tuning& tune) {
  TestTrack track(tune);
  track.car->Motor(kMotor);
  track.game.RunSeconds(0.5);
  return track.car->CurrentSpeed();
}

float StoppingDistance(float brake, const Tuning& tune) {
  TestTrack track(tune);
  track.Cruise();
  const float start = track.Position().z;
  track.car->BrakeTorque(brake);
  track.game.RunSeconds(5);
  // Without a full stop the result would only be the way covered in five seconds. The brake holds
  // the wheels, so rpm is exactly 0 and not merely small.
  EXPECT_LT(track.car->CurrentSpeed(), 1e-3);
  EXPECT_EQ(track.car->rpm(), 0);
  return track.Position().z - start;
}

float HardStop(const Tuning& tune) { return StoppingDistance(kHardBrake, tune); }

float Coasting(const Tuning& tune) {
  TestTrack track(tune);
  track.Cruise();
  track.game.RunSeconds(1);
  return track.car->CurrentSpeed();
}

float SidewaysSlide(const Tuning& tune) {
  TestTrack track(tune);
  track.car->_rigidbody->SetVelocity(kRight * 1.5f);
  track.game.RunSeconds(3);
  return track.Position().x;
}

/// How far the nose has dipped after that long on the brakes.
float Dive(double seconds, const Tuning& tune) {
  TestTrack track(tune);
  track.Cruise();
  track.car->BrakeTorque(kSoftBrake);
  track.game.RunSeconds(seconds);
  return track.Pitch();
}

// In the first two seconds the springs may settle by up to 0.005, but in the minute after that the
// car may creep no more than 0.0001. The fourth case needs no brake: its slope of 15 degrees runs
// across the car, where sideways friction has to hold it.
TEST(Handling, AVehicleAtRestStaysThereAlsoBrakedOnASlope) {
  struct Case {
    Vector3 slope;
    float brake;
  };
  for (const Case& each : {Case{{0, 0, 0}, 0}, Case{{5, 0, 0}, kSoftBrake}, Case{{20, 0, 0}, kHardBrake},
                           Case{{0, 0, 15}, 0}, Case{{-15, 40, 10}, kHardBrake}}) {
    SCOPED_TRACE(ToString(each.slope));
    TestTrack track;
    track.street.ground->Node().SetEulerAngles(each.slope);
    track.car->Node().SetEulerAngles(each.slope);
    track.car->BrakeTorque(each.brake);
    track.game.RunSeconds(2);
    const Vector3 settled = track.Position();
    track.game.RunSeconds(60);
    EXPECT_LT(glm::length(settled), 0.005f);
    EXPECT_LT(glm::distance(track.Position(), settled), 1e-4);
    EXPECT_LT(track.car->CurrentSpeed(), 1e-4);
  }
}

TEST(Handling, ReleasedOnASlopeItRollsBackWithItsWheelsTurningTrue) {
  TestTrack track;
  track.street.ground->Node().SetEulerAngles({-10, 0, 0});
  track.car->Node().SetEulerAngles({-10, 0, 0});
  track.game.RunSeconds(1);
  EXPECT_NEAR(track.car->CurrentSpeed(), 1.4f, 0.15f);
  EXPECT_FALSE(track.car->IsForward());
  EXPECT_LT(track.car->GetUpslopeValue(), -0.08f);
  // Revolutions per minute become radians per second and, times the radius, the speed of the
  // tread. Rolling back at 1.4 on a radius of 0.04 is about -334 rpm. CurrentSpeed has no sign,
  // hence the minus below.
  const float tread_speed = track.car->rpm() / 60 * glm::two_pi<float>() * track.car->wheels[0].collider->Radius();
  EXPECT_NEAR(tread_speed, -track.car->CurrentSpeed(), 0.05f);
}

TEST(Handling, ItAcceleratesAndBrakesAsTorqueOverRadiusAndMassSay) {
  // Torque over radius is force, and force over mass is acceleration, so this is what one unit of
  // torque on one wheel adds to the car's acceleration.
  constexpr float kForceOfATorque = 1 / 0.04f / StandardCar::kMass;
  EXPECT_NEAR(SpeedAfterPullingAway(nullptr), 2 * kMotor * kForceOfATorque * 0.5f, 0.45f);
  const float soft_stop = kCruisingSpeed * kCruisingSpeed / (2 * 4 * kSoftBrake * kForceOfATorque);
  EXPECT_NEAR(StoppingDistance(kSoftBrake, nullptr), soft_stop, 0.15f);
  // The torque is twenty times as high, yet the way need only be halved, because from some point
  // on the grip of the tyres sets the limit.
  EXPECT_LT(HardStop(nullptr), soft_stop / 2);
}

TEST(Handling, ItFollowsItsFrontWheelsRoundACircleEitherWay) {
  for (const float steer : {15.0f, -15.0f}) {
    TestTrack track;
    track.car->RefreshSteer(steer);
    track.car->Motor(8);
    float widest = 0;
    for (int frame = 0; frame < 20 * 60; ++frame) {
      track.game.RunFrames(1);
      widest = std::max(widest, std::copysign(1.0f, steer) * track.Position().x);
    }
    const float wheelbase = 2 * StandardCar::kFrontRightHub.z;
    // The circle has the radius wheelbase / tan(steer). The car starts on its edge heading along
    // z, so the point farthest to the side is a whole diameter away.
    EXPECT_NEAR(widest, 2 * wheelbase / std::tan(glm::radians(15.0f)), 0.15f) << steer;
  }
}

// Less and more stand for the measured result, not for the tuning value: a mass of 3000 is under
// less because it gives the lower speed. A nullptr measures the default tuning.
TEST(Handling, EveryTuningValueHasItsEffect) {
  struct Case {
    const char* expectation;
    std::function<float(const Tuning&)> measure;
    Tuning less, more;
  };
  const auto settled_dive = [](const Tuning& tune) { return Dive(0.5, tune); };
  // Three frames in, the nose is still on its way down and the damper decides how far it has come;
  // after half a second the spring does.
  const auto first_dive = [](const Tuning& tune) { return Dive(0.05, tune); };
  // The slip of the asymptote comes before its value. The pairs below share the low asymptote of
  // 0.3 and differ only in one slip: 3 against 0.8, or 0.95 against 0.1.
  const auto forward = [](float extremum, float extremum_slip, float asymptote_slip, float asymptote) -> Tuning {
    return [=](CarParam& car) { car.RefreshForwardFriction(1, extremum, extremum_slip, asymptote_slip, asymptote); };
  };
  const auto sideways = [](float stiffness, float asymptote) -> Tuning {
    return [=](CarParam& car) { car.RefreshSidewaysFriction(stiffness, asymptote); };
  };
  const auto suspension = [](float spring, float damper) -> Tuning {
    return [=](CarParam& car) { car.SetupWheelCollider(20, spring, damper); };
  };
  const auto set = [](void (CarParam::*setter)(float), float value) -> Tuning {
    return [=](CarParam& car) { (car.*setter)(value); };
  };
  for (const Case& each : {
           Case{"less stiffness, longer stop", HardStop, nullptr, set(&CarParam::SetStiffness, 0.5f)},
           Case{"lower asymptote, longer skid", HardStop, nullptr, set(&CarParam::RefreshAsymptoteValue, 0.3f)},
           Case{"earlier asymptote, longer skid", HardStop, forward(1, 0.4f, 3, 0.3f), forward(1, 0.4f, 0.8f, 0.3f)},
           Case{"earlier extremum, longer skid", HardStop, forward(1, 0.95f, 1.3f, 0.3f), forward(1, 0.1f, 1.3f, 0.3f)},
           Case{"lower extremum, slower start", SpeedAfterPullingAway, set(&CarParam::SetForwardExtremumValue, 0.3f),
                nullptr},
           Case{"more mass, slower start", SpeedAfterPullingAway, set(&CarParam::SetMass, 3000), nullptr},
           Case{"heavier wheels, slower start", SpeedAfterPullingAway, set(&CarParam::SetWheelMass, 500), nullptr},
           Case{"drag slows", Coasting, set(&CarParam::SetDrag, 0.5f), nullptr},
           Case{"damping slows", Coasting, set(&CarParam::SetWheelDampingRate, 0.6f), nullptr},
           Case{"less sideways stiffness, longer slide", SidewaysSlide, nullptr, sideways(0.5f, 0.75f)},
           Case{"lower sideways asymptote, longer slide", SidewaysSlide, nullptr, sideways(1, 0.4f)},
           Case{"softer spring, deeper dive", settled_dive, nullptr, suspension(70000, 9000)},
           Case{"harder damper, slower dive", first_dive, suspension(150000, 40000), nullptr},
       }) {
    const float less = each.measure(each.less), more = each.measure(each.more);
    EXPECT_GT(less, 0) << each.expectation;
    EXPECT_GT(more, less * 1.2f) << each.expectation;
  }
}

TEST(Handling, DroppedAskewItSettlesOnItsWheelsWhateverItsSprings) {
  for (const auto& [spring, damper] : {std::pair(35000.0f, 4500.0f), std::pair(1e9f, 0.0f), std::pair(1e6f, 1e5f)}) {
    TestTrack track([&](CarParam& car) { car.SetupWheelCollider(0, spring, damper); });
    track.car->BrakeTorque(INFINITY);
    track.car->Node().SetPositionAndRotation({0, 0.2f, 0}, Euler({8, 0, 8}));
    track.game.RunFrames(3);
    // Three frames are a twentieth of a second, too short to fall 0.2, so this shows that the car
    // really started in the air.
    EXPECT_FALSE(track.car->wheels[0].collider->IsGrounded());
    track.game.RunSeconds(4);
    EXPECT_NEAR(track.Position().y, 0, 0.002f) << spring;
    EXPECT_LT(Angle(track.car->Node().Up(), kUp), 0.5f) << spring;
    EXPECT_LT(track.car->CurrentSpeed(), 1e-3) << spring;
  }
}

TEST(Handling, TheWheelModelsFollowSuspensionSteeringAndSpin) {
  TestTrack track;
  const WheelData& wheel = track.car->wheels[1];
  // Its top is at 0.005, half its height above the ground, which lifts a wheel of radius 0.04 to
  // 0.045.
  track.street.AddBlock({0.1f, 0, 0.2f}, {0.05f, 0.01f, 0.05f});
  track.car->BrakeTorque(kHardBrake);
  track.car->RefreshSteer(30);
  track.game.RunSeconds(1);
  track.car->WheelAllignment();
  EXPECT_NEAR(wheel.wheel->Position().y, 0.045f, 2e-4) << "it stands on the block";
  EXPECT_NEAR(track.car->wheels[0].wheel->Position().y, 0.04f, 2e-4);
  EXPECT_NEAR(wheel.wheel->EulerAngles().y, 30, 0.5f);

  const Ref<Transform> model = track.car->wheels[2].wheel;
  const Vector3 start = model->Position();
  // The hard brake from above has not been taken back, so Motor has to release it for the wheel to
  // roll.
  track.car->Motor(5);
  track.game.RunSeconds(0.6);
  track.car->WheelAllignment();
  // Way over radius is the angle in radians: 0.01 forward on a radius of 0.04 is 0.25, or 14
  // degrees. The run is kept short because an Euler angle about x does not count on beyond 90.
  const float rolled = glm::degrees((model->Position().z - start.z) / wheel.collider->Radius());
  EXPECT_GT(rolled, 10);
  EXPECT_NEAR(model->EulerAngles().x, rolled, 3);
}

}  // namespace
}  // namespace ostrada
