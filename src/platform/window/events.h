#pragma once

#include <variant>

#include "platform/math.h"

/// What a window reports, and what a test injects in its place. Positions are in pixels from the screen's lower left.
namespace ostrada {

// clang-format off
/// A key that prints a character has that character's code.
enum class KeyCode {
  None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
  Alpha0 = '0', Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  UpArrow = 128, DownArrow, RightArrow, LeftArrow, LeftShift, RightShift, LeftControl, RightControl,
  Mouse0, Mouse1, Mouse2,  // Left, right and middle.
};
// clang-format on

/// A key or a mouse button went down or came up.
struct KeyEvent {
  KeyCode key = KeyCode::None;
  bool down = false;
};

struct MouseMoveEvent {
  Vector2 position{0};
};

struct WheelEvent {
  Vector2 notches{0};  ///< Positive to the right and away from the user.
};

/// A finger is on the screen at that place, or has left it there.
struct FingerEvent {
  int finger = 0;  ///< From 0.
  Vector2 position{0};
  bool down = false;
};

struct FocusEvent {
  bool focused = false;
};

struct ResizeEvent {
  int width = 0, height = 0;
};

struct QuitEvent {};

using WindowEvent = std::variant<KeyEvent, MouseMoveEvent, WheelEvent, FingerEvent, FocusEvent, ResizeEvent, QuitEvent>;

}  // namespace ostrada
