#include "platform/input.h"

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/screen.h"
#include "support/game.h"

namespace ostrada {
namespace {

void Inject(std::initializer_list<WindowEvent> events) {
  for (const WindowEvent& event : events) Input::Inject(event);
}

TEST(Input, AClickWithinOneFrameIsAPressAndThenAReleaseAndOnAPhoneATouch) {
  Game game;
  Inject({MouseMoveEvent{{10, 20}}, KeyEvent{KeyCode::Mouse0, true}, KeyEvent{KeyCode::Mouse0, false},
          MouseMoveEvent{{99, 99}}});
  for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
    game.RunFrames(1);
    EXPECT_EQ(Input::GetMouseButtonDown(0), phase == TouchPhase::Began);
    EXPECT_EQ(Input::GetButtonUp("Fire1"), phase == TouchPhase::Ended);
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 20));
    EXPECT_EQ(Input::GetTouch(0).phase, phase);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 20));
  }
  game.RunFrames(1);
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::MousePosition(), Vector2(99, 99));
}

TEST(Input, FingersKeepTheirOrderAndAddUpTheirMovementAndTheFirstWorksTheMouse) {
  Game game;
  Inject({FingerEvent{0, {10, 10}, true}, FingerEvent{1, {50, 50}, true}});
  game.RunFrames(1);
  EXPECT_EQ(Input::TouchCount(), 2);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  Inject({FingerEvent{1, {55, 50}, true}, FingerEvent{1, {60, 52}, true}});
  game.RunFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(10, 2));
  EXPECT_EQ(Input::MousePosition(), Vector2(10, 10));
}

TEST(Input, AnAxisEasesTowardsItsKeyAndTurnsRoundAtOnce) {
  Game game;
  Inject({KeyEvent{KeyCode::D, true}});
  game.RunFrames(10);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
  Inject({KeyEvent{KeyCode::D, false}, KeyEvent{KeyCode::LeftArrow, true}});
  game.RunFrames(1);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-4f);
  Inject({KeyEvent{KeyCode::LeftArrow, false}});
  game.RunFrames(2);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_THROW(Input::GetAxis("Sideways"), Error);
}

TEST(Input, LosingTheFocusLetsGoOfEverythingAndTheWindowsOtherEventsReachTheApplication) {
  Game game;
  Inject({KeyEvent{KeyCode::W, true}, FingerEvent{0, {1, 1}, true}});
  game.RunFrames(1);
  Inject({FocusEvent{false}, ResizeEvent{800, 600}, QuitEvent{}});
  game.RunFrames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_FALSE(Application::IsFocused());
  EXPECT_EQ(Screen::Size(), Vector2(800, 600));
  EXPECT_TRUE(Application::IsQuitting());
}

}  // namespace
}  // namespace ostrada
