#pragma once

namespace ostrada {

/// The application's random numbers, the same in every headless run. Main thread.
struct Random {
  /// From `min` up to but without `max`; `min` when they are equal.
  static int Range(int min, int max);
  /// From `min` to `max`, both included.
  static float Range(float min, float max);
  static void Seed(int seed);
};

}  // namespace ostrada
