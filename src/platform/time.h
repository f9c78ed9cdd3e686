#pragma once

#include <chrono>
#include <cstdint>

namespace ostrada {

/// The application's clock, in seconds. Main thread.
class Time {
 public:
  /// Game time at the start of this frame or fixed step.
  static double Now() { return clock_.in_fixed_step ? clock_.fixed_now : clock_.now; }
  /// The length of this frame or fixed step in game time.
  static float Delta() { return static_cast<float>(clock_.in_fixed_step ? clock_.fixed_delta : clock_.delta); }
  static float UnscaledDelta() { return static_cast<float>(clock_.unscaled_delta); }
  /// The sum of all frames' unscaled lengths: real time, in a form that a headless run repeats.
  static double UnscaledNow() { return clock_.unscaled_now; }
  /// 1 during the first frame.
  static std::int64_t FrameCount() { return clock_.frame; }

  static float FixedDelta() { return static_cast<float>(clock_.fixed_delta); }
  static void SetFixedDelta(double seconds);

  /// How fast game time runs; 0 stops it.
  static float Scale() { return static_cast<float>(clock_.scale); }
  static void SetScale(double scale);

  /// True once game time has reached `moment`, forgiving the rounding of many added frames.
  static bool HasReached(double moment);

  /// By the wall clock, also when headless: for measuring, never for deciding.
  static double RealSinceStartup();

 private:
  friend class Application;

  struct Clock {
    std::chrono::steady_clock::time_point startup = std::chrono::steady_clock::now();
    std::int64_t frame = 0;
    double now = 0, delta = 0, unscaled_now = 0, unscaled_delta = 0, scale = 1;
    double fixed_now = 0, fixed_delta = 0.02;
    bool in_fixed_step = false;
  };

  static void BeginFrame(double real_seconds);

  /// Enters the next fixed step that is due; false, and back in frame time, when there is none.
  static bool NextFixedStep();

  static Clock clock_;
};

}  // namespace ostrada
