#pragma once

#include <string_view>
#include <vector>

#include "platform/window/controls.h"

namespace ostrada {

/// The keys, the mouse and the fingers, as they are in this frame. Positions are in pixels from the screen's lower left
/// corner. Main thread.
///
/// The first finger also works the mouse, and on a mobile platform the left mouse button is also a finger. A press and
/// its release never fall in the same frame.
struct Input {
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  /// 0 is the left button, 1 the right and 2 the middle one.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 MousePosition();
  static Vector2 MouseScrollDelta();

  /// "Fire1" is the left control key or the left mouse button.
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);

  /// "Horizontal" and "Vertical" follow the arrow keys and W, A, S, D from -1 to 1, eased unless raw. "Mouse X",
  /// "Mouse Y" and "Mouse ScrollWheel" are this frame's movement.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);

  /// In the order the fingers came down. One that was lifted is still there in that frame.
  static const std::vector<Touch>& Touches();
  static int TouchCount() { return static_cast<int>(Touches().size()); }
  static Touch GetTouch(int index);

  /// Has the next frame take the event as if it came from the window.
  static void Inject(const WindowEvent& event);
};

}  // namespace ostrada
