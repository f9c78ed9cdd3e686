#pragma once

#include "platform/render/formats/bitmap.h"

namespace ostrada {

/// What the game is shown on: the window, or a picture of the same size when there is none. Main thread.
struct Screen {
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleepTimeout = -2;

  /// In pixels, and never 0.
  static int Width();
  static int Height();
  static Vector2 Size() { return Vector2(Width(), Height()); }
  static void SetResolution(int width, int height);

  static int SleepTimeout();
  static void SetSleepTimeout(int timeout);

  /// The last frame that was drawn, opaque. An error in a run that draws nothing.
  static Bitmap Capture();
};

}  // namespace ostrada
