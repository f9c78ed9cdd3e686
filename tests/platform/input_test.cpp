/*
 * Feeds window events into Input and runs frames between them, reading after each run what a game
 * would see. Injected events wait until a frame takes them, and a frame may leave some for the
 * next, so the tests depend on both the order of events and the number of frames run. Keys, mouse,
 * touches and axes are all driven by the same stream, and focus, size and quit events in it reach
 * Screen and Application.
 */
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
  // A press and its release do not share a frame, and the later move waits behind them. The frames
  // show the press at (10, 20), the release still at (10, 20), and then the move to (99, 99).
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

  // Movement is summed over the frame: from (50, 50) to (60, 52) is (10, 2), where the last event
  // alone would give (5, 2). The mouse stays with the first finger, which has not moved.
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
  // The axis moves 0.05 a frame, so 10 frames give 0.5, while the raw value is 1 at once.
  game.RunFrames(10);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
  // The opposite key drops the axis to 0 before it moves on: one frame later it is at -0.05, not
  // at 0.45.
  Inject({KeyEvent{KeyCode::D, false}, KeyEvent{KeyCode::LeftArrow, true}});
  game.RunFrames(1);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-4f);
  Inject({KeyEvent{KeyCode::LeftArrow, false}});
  // The first frame brings -0.05 back to 0, and the second shows that it stays there and does not
  // swing past.
  game.RunFrames(2);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_THROW(Input::GetAxis("Sideways"), Error);
}

TEST(Input, LosingTheFocusLetsGoOfEverythingAndTheWindowsOtherEventsReachTheApplication) {
  Game game;
  Inject({KeyEvent{KeyCode::W, true}, FingerEvent{0, {1, 1}, true}});
  game.RunFrames(1);
  // No release is injected for W or the finger: losing the focus has to let go of them itself. The
  // touch ends as Canceled, so that a game does not take it for a tap.
  Inject({FocusEvent{false}, ResizeEvent{800, 600}, QuitEvent{}});
  game.RunFrames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_FALSE(Application::IsFocused());
  EXPECT_EQ(Screen::Size(), Vector2(800, 600));
  EXPECT_TRUE(Application::IsQuitting());
}

/// Taps on two keys a millisecond apart, with the mouse moving and clicking between them, come far faster than frames:
/// each frame shows what it can, older changes are folded, and once the storm is over nothing of it is left to come.
TEST(Input, AStormOfTapsNeverFallsBehindAndLosesNoPressStillToBeSeen) {
  constexpr int kStormFrames = 8 * 60, kEventsAFrame = 16;  // one a millisecond
  Game game;
  int frames_with_presses_after = 0, space_presses = 0, a_presses = 0;
  for (int frame = 0; frame < kStormFrames + 4 * 60; ++frame) {
    for (int event = 0; frame < kStormFrames && event < kEventsAFrame; ++event) {
      const int millisecond = frame * kEventsAFrame + event;
      // Four milliseconds make one round: A down, A up, D down, D up. The storm's last millisecond
      // is 480 * 16 - 1 = 7679, which releases D, the mouse button and the finger, so that only W
      // is held afterwards.
      const KeyCode key = millisecond % 4 < 2 ? KeyCode::A : KeyCode::D;
      Inject({KeyEvent{key, millisecond % 2 == 0}, MouseMoveEvent{{millisecond % 500, 7}},
              KeyEvent{KeyCode::Mouse0, millisecond % 2 == 0}, WheelEvent{{0, 1}},
              FingerEvent{1, {millisecond % 300, 3}, millisecond % 3 != 2}});
      // A single tap in the middle of the storm: folding older changes may not lose it or show it
      // twice.
      if (frame == kStormFrames / 2 && event == 5) Inject({KeyEvent{KeyCode::Space, true}});
      if (frame == kStormFrames / 2 && event == 6) Inject({KeyEvent{KeyCode::Space, false}});
    }
    if (frame == kStormFrames - 1) Inject({KeyEvent{KeyCode::W, true}});  // held on after the storm
    game.RunFrames(1);
    space_presses += Input::GetKeyDown(KeyCode::Space);
    a_presses += Input::GetKeyDown(KeyCode::A);
    bool pressed = Input::GetKeyDown(KeyCode::A) || Input::GetKeyDown(KeyCode::D) || Input::GetMouseButtonDown(0);
    for (int i = 0; i < Input::TouchCount(); ++i) pressed |= Input::GetTouch(i).phase != TouchPhase::Stationary;
    // Two frames are allowed for what is still waiting; from then on a press or a touch that is
    // not stationary counts as falling behind.
    if (frame >= kStormFrames + 2) frames_with_presses_after += pressed;
  }
  EXPECT_EQ(frames_with_presses_after, 0);
  EXPECT_GT(a_presses, kStormFrames / 4) << "the storm's presses get through a frame at a time";
  EXPECT_EQ(space_presses, 1);
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::D) || Input::GetMouseButton(0));
  EXPECT_EQ(Input::TouchCount(), 0);
  // 7679 % 500 = 179: the last position arrives although many before it were folded.
  EXPECT_EQ(Input::MousePosition(), Vector2((kStormFrames * kEventsAFrame - 1) % 500, 7));
}

}  // namespace
}  // namespace ostrada
