// The sample's own drive, as the build packs it and as it runs without a display.

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "driving/refit/color_board.h"
#include "driving/traffic/ai_controller.h"
#include "driving/traffic/ai_maker.h"
#include "driving/vehicle/car_param.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/render/renderer.h"
#include "platform/time.h"
#include "support/ui_game.h"

namespace ostrada {
namespace {

// Distances outwards from the centreline; negative values would lie towards the inside of the
// loop.
constexpr float kOuterForwardLane = 0.525f, kRoadEdge = 0.8f;
constexpr float kLaneTolerance = 0.1f;
constexpr int kFramesPerSecond = 60;

/// How far a point lies to the outside of the loop's centreline: the rectangle from -100 to 100 with its corners
/// rounded to a radius of 30.
float OffsetFromCentreline(Vector3 point) {
  constexpr float kRadius = 30, kStraightHalf = 70;
  // The loop is symmetric, so abs folds the point into one quarter. What is left is measured from
  // the square of half side 70 which, grown by 30 all round, gives the centreline.
  const glm::vec2 beyond = glm::abs(glm::vec2(point.x, point.z)) - glm::vec2(kStraightHalf);
  // The length counts outside that square, the min term within it. For x = 100.525 and z = 40,
  // beyond is (30.525, -30) and the result 0.525; for the origin it is 0 - 70 - 30 = -100.
  return glm::length(glm::max(beyond, glm::vec2(0))) + std::min(std::max(beyond.x, beyond.y), 0.0f) - kRadius;
}

std::string Place(Vector3 point) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", point.x, point.y, point.z); }

/// Round the loop from the truck's start, anticlockwise seen from above.
float DegreesRound(Vector3 point) { return glm::degrees(std::atan2(point.z, point.x)); }

class SampleDrive : public testing::Test {
 protected:
  SampleDrive() {
    game.Launch();
    // The assignment in the condition is meant: it looks for the truck and keeps it as soon as the
    // scene has it.
    EXPECT_TRUE(game.RunUntil([this] { return static_cast<bool>(truck = GameObject::FindWithTag("car")); }));
  }

  float TruckOffset() const { return OffsetFromCentreline(truck->Node().Position()); }

  /// Runs a second, or less when the game quits in it.
  void RunSecond() {
    // Stopping at the quit leaves the clock at the moment of quitting, which the check for 60
    // seconds relies on.
    for (int frame = 0; frame < kFramesPerSecond && !Application::IsQuitting(); ++frame) game.RunFrames(1);
  }

  void Tap(KeyCode key) {
    // Down and up get a frame each, so that the game sees the key held in one and released in the
    // next.
    for (const bool down : {true, false}) {
      Input::Inject(KeyEvent{key, down});
      game.RunFrames(1);
    }
  }

  // In Lua, require hands back a module that is already loaded, so this reads the game's live
  // state.
  bool Parked() { return game.Lua<bool>("return require('Logic.Truck').parked"); }

  UiGame game;
  Ref<GameObject> truck;
};

TEST_F(SampleDrive, DrivesItselfAlongItsLaneAmongTrafficThatStopsAtTheLightCallsAtTheGarageAndQuitsAfterAMinute) {
  const Ref<Renderer> cab = truck->Node().Find("Cab")->Owner().GetComponent<Renderer>();
  const Color first_paint = cab->SharedMaterial()->GetColor("_Color");
  const double start = Time::Now();
  int most_cars = 0, cars_held_at_red = 0;
  // The 70 seconds only end the loop if the game fails to quit by itself.
  while (!Application::IsQuitting() && Time::Now() - start < 70) {
    RunSecond();
    const Vector3 here = truck->Node().Position();
    EXPECT_NEAR(TruckOffset(), kOuterForwardLane, kLaneTolerance)
        << Place(here) << " after " << Time::Now() - start << " s";
    most_cars = std::max(most_cars, AIMaker::Instance()->AICount());
    for (const Ref<Component>& controller : FindComponents(kTypeOf<AIController>)) {
      const GameObject& car = controller->Owner();
      if (!car.ActiveSelf()) continue;
      const Vector3 position = car.Node().Position();
      // Comparisons with NaN are false, so a broken position would garble the checks below; this
      // stops the test instead.
      ASSERT_TRUE(IsFinite(position));
      // 0.9 is the cosine of about 26 degrees of tilt.
      EXPECT_GT(car.Node().Up().y, 0.9f) << "a car has turned over at " << Place(position);
      EXPECT_LT(std::abs(OffsetFromCentreline(position)), kRoadEdge)
          << "a car has left the road at " << Place(position);
      // The straight runs along x = 100, and a car counts as waiting there within 2 of z = 40.
      const bool at_the_light = position.x > 99 && std::abs(position.z - 40) < 2;
      if (at_the_light && car.GetComponent<CarParam>()->CurrentSpeed() < 0.05f &&
          game.Lua<bool>("return not require('Logic.Traffic').green")) {
        // Counts once for each car and second, so one car seen waiting five times adds five.
        ++cars_held_at_red;
      }
    }
  }
  EXPECT_TRUE(Application::IsQuitting());
  EXPECT_NEAR(Time::Now() - start, 60, 0.1);
  EXPECT_EQ(game.Logged("The drive ends after 60 seconds"), 1);
  // The straight ends at z = 70, and atan2(70, 100) is 35 degrees.
  EXPECT_GT(DegreesRound(truck->Node().Position()), 35) << "into the first corner";
  EXPECT_GE(most_cars, 10);
  EXPECT_GT(cars_held_at_red, 0);

  // What the garage changed.
  EXPECT_NE(cab->SharedMaterial()->GetColor("_Color"), first_paint);
  const Ref<CarParam> car = truck->GetComponent<CarParam>();
  for (const WheelData& wheel : car->wheels) EXPECT_THAT(wheel.wheel->Name(), testing::HasSubstr("WheelGold"));
  EXPECT_THAT(car->dumper->Name(), testing::HasSubstr("BullBar"));
}

TEST_F(SampleDrive, TheKeysTakeTheWheelAndShowTheMirrorAndTheTruckDrivesItselfAgainOnceTheyAreLetGo) {
  game.RunSeconds(2);
  ASSERT_TRUE(game.Lua<bool>("return require('Logic.Truck').autopilot"));
  Input::Inject(KeyEvent{KeyCode::LeftArrow, true});
  game.RunSeconds(1.5);
  Input::Inject(KeyEvent{KeyCode::LeftArrow, false});
  EXPECT_FALSE(game.Lua<bool>("return require('Logic.Truck').autopilot"));
  // The loop runs anticlockwise, so left is inwards and the offset shrinks.
  EXPECT_LT(TruckOffset(), kOuterForwardLane - 0.2f) << "steered towards the inside of the loop";

  const Ref<CarParam> car = truck->GetComponent<CarParam>();
  Input::Inject(KeyEvent{KeyCode::DownArrow, true});
  // Long enough to come to a stop and then go backwards on the same key.
  game.RunSeconds(3);
  Input::Inject(KeyEvent{KeyCode::DownArrow, false});
  EXPECT_FALSE(car->IsForward()) << "braked, then reversed";
  EXPECT_LT(car->CurrentSpeed(), 1);

  Tap(KeyCode::M);
  EXPECT_FALSE(car->IsShowRealView()) << "M hides the mirror";
  Tap(KeyCode::M);
  EXPECT_TRUE(car->IsShowRealView());

  // The autopilot comes back by itself some seconds after the last driving key was let go.
  game.RunSeconds(5.5);
  EXPECT_TRUE(game.Lua<bool>("return require('Logic.Truck').autopilot"));
  game.RunSeconds(20);  // past the garage, where the tour stops
  EXPECT_NEAR(TruckOffset(), kOuterForwardLane, kLaneTolerance) << "back in its lane";
}

TEST_F(SampleDrive, GOpensTheGarageWhosePickerPaintsTheTruckAndWhoseButtonsChangeItsPartsAndGClosesIt) {
  game.RunSeconds(2);
  Tap(KeyCode::G);
  ASSERT_TRUE(game.RunUntil([] { return !FindComponents(kTypeOf<ColorBoard>).empty(); }));
  game.RunSeconds(1);
  EXPECT_TRUE(Parked());
  EXPECT_LT(truck->GetComponent<CarParam>()->CurrentSpeed(), 0.05f);

  Transform& panel = FindComponents(kTypeOf<ColorBoard>).front()->Node();
  game.Click(*panel.Find("Bar")->Owner().GetComponent<RawImage>());  // half way up: cyan
  // The middle of the square is half saturation and half brightness: with cyan, red is 0.5 * 0.5 =
  // 0.25, and green and blue are 0.5.
  game.Click(*panel.Find("Square")->Owner().GetComponent<RawImage>());
  const Color paint = truck->Node().Find("Cab")->Owner().GetComponent<Renderer>()->SharedMaterial()->GetColor("_Color");
  EXPECT_LT(glm::distance(paint.AsVector(), Color(0.25f, 0.5f, 0.5f).AsVector()), 0.03f);

  Transform& buttons = *panel.Parent();
  game.Click(*buttons.Find("Wheels")->Owner().GetComponent<Button>());
  game.Click(*buttons.Find("Bumper")->Owner().GetComponent<Button>());
  const Ref<CarParam> car = truck->GetComponent<CarParam>();
  EXPECT_THAT(car->wheels.at(0).wheel->Name(), testing::HasSubstr("WheelGold"));
  EXPECT_THAT(car->dumper->Name(), testing::HasSubstr("BullBar"));

  Tap(KeyCode::G);
  EXPECT_FALSE(Parked());
  game.RunSeconds(2);
  EXPECT_GT(car->CurrentSpeed(), 0.5f) << "on its way again";
}

}  // namespace
}  // namespace ostrada
