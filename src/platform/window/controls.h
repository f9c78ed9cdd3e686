#pragma once

#include <bitset>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/window/events.h"

namespace ostrada {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger in one frame.
struct Touch {
  int fingerId = 0;
  Vector2 position{0};
  Vector2 deltaPosition{0};  ///< Since the frame before.
  TouchPhase phase = TouchPhase::Began;
};

/// Turns a stream of events into the state of the keys, the mouse and the fingers, frame by frame.
///
/// A frame sees each control change at most once, and a pointer where it was pressed or released; the later events of
/// that control wait for the next frame, while those of other controls go on. So a click that is over within one frame
/// is still a press and then a release. A change of focus waits for what came before it, and holds back what comes
/// after.
///
/// What waits is folded, so that input that comes faster than the frames never falls behind: of each key, mouse button
/// and finger, at most its two latest changes wait (two older ones that cancel are dropped together, so that its last
/// state stays, and with it a press still to be seen), and of each pointer only its last move between two of them.
///
/// The first finger also works the mouse. With `mouse_is_finger` the reverse holds too, so that a game which takes
/// itself to be on a phone can be played without a touch screen.
class Controls {
 public:
  /// What a key did in this frame.
  struct Key {
    bool held = false, went_down = false, went_up = false;
  };

  explicit Controls(bool mouse_is_finger) : mouse_is_finger_(mouse_is_finger) {}

  void Push(const WindowEvent& event) { waiting_.push_back(event); }

  /// Starts a frame that is `seconds` long.
  void Advance(float seconds);

  Key State(KeyCode key) const;

  /// An unknown button or axis is an error.
  Key Button(std::string_view name) const;
  float Axis(std::string_view name, bool smoothed) const;

  Vector2 MousePosition() const { return mouse_position_; }
  Vector2 Wheel() const { return wheel_; }
  const std::vector<Touch>& Touches() const { return touches_; }

 private:
  static constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Mouse2) + 1;

  // Each returns false when its event has to wait for the next frame.
  bool Apply(const KeyEvent& event);
  bool Apply(const MouseMoveEvent& event);
  bool Apply(const WheelEvent& event);
  bool Apply(const FingerEvent& event);
  bool Apply(const FocusEvent& event);
  bool Apply(const auto&) { return true; }

  /// Applies what this frame can, in order; the rest waits.
  void ApplyWaiting();
  /// The control whose later events an event that must wait holds back.
  static int LaneOf(const WindowEvent& event);
  /// Drops from `waiting_` what later events make good, as said above.
  void Fold();

  bool SetKey(KeyCode key, bool down);
  bool MoveMouse(Vector2 position);
  bool MoveFinger(const FingerEvent& event);
  Vector2 KeyAxes() const;
  void SmoothAxes(float seconds);

  bool mouse_is_finger_;
  std::deque<WindowEvent> waiting_;
  std::bitset<kKeyCount> held_, held_before_;
  Vector2 mouse_position_{0}, mouse_position_before_{0}, wheel_{0};
  Vector2 smoothed_axes_{0};
  std::vector<Touch> touches_;
};

}  // namespace ostrada
