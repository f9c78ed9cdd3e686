/*
 * Advances the game's one shared clock, in real time, scaled game time and fixed steps. A frame
 * needs BeginFrame first and then NextFixedStep until it returns false, by which time the fixed
 * clock is less than a step behind game time.
 */
#include "platform/time.h"

#include <algorithm>

#include "platform/describe.h"

namespace ostrada {
namespace {

// Sums of steps such as 0.02 drift from the exact value, so a moment this close counts as reached;
// otherwise a step could slip to the next frame.
constexpr double kRounding = 1e-6;

/// After a stall the game goes on where it was, instead of running fixed steps until it has caught up.
constexpr double kLongestFrame = 0.25;

// These two bound the number of fixed steps in a frame.
constexpr double kShortestFixedStep = 0.001;
// At worst a frame of 0.25 seconds at scale 100 is 25 seconds of game time, or 25,000 steps of
// 0.001.
constexpr double kFastestScale = 100;

}  // namespace

Time::Clock Time::clock_;

void Time::SetFixedDelta(double seconds) {
  clock_.fixed_delta = std::clamp(seconds, kShortestFixedStep, kLongestFrame);
}

void Time::SetScale(double scale) { clock_.scale = std::clamp(scale, 0.0, kFastestScale); }

bool Time::HasReached(double moment) { return clock_.now + kRounding >= moment; }

// The steady clock does not jump when the system's time is set.
double Time::RealSinceStartup() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - clock_.startup).count();
}

void Time::BeginFrame(double real_seconds) {
  ++clock_.frame;
  // Capped before scaling: a stall of 2 seconds moves unscaled time by 0.25, and game time by 0.5
  // at scale 2.
  clock_.unscaled_delta = std::min(real_seconds, kLongestFrame);
  clock_.unscaled_now += clock_.unscaled_delta;
  clock_.delta = clock_.unscaled_delta * clock_.scale;
  clock_.now += clock_.delta;
}

bool Time::NextFixedStep() {
  // From zero, with steps of 0.02 and frames of 1/60, the first frame reaches 0.0167 and runs no
  // step, and the second reaches 0.0333 and runs one. The call that returns false also clears
  // `in_fixed_step`, so the caller's loop must run to its end.
  clock_.in_fixed_step = HasReached(clock_.fixed_now + clock_.fixed_delta);
  if (clock_.in_fixed_step) clock_.fixed_now += clock_.fixed_delta;
  return clock_.in_fixed_step;
}

void Describe(TypeBuilder<Time>& type) {
  type.About("The game's clock: game time, which timeScale speeds or stops, the length of a frame, and the fixed step.")
      .StaticProperty("time", Time::Now)
      .Note("Seconds of game time as of this frame, or of this fixed step inside one.")
      .StaticProperty("deltaTime", Time::Delta)
      .Note("Seconds of game time that this frame takes, timeScale applied; in a fixed step, fixedDeltaTime.")
      .StaticProperty("unscaledDeltaTime", Time::UnscaledDelta)
      .Note("Seconds of real time that this frame takes, at most {}; exactly 1/60 when headless.", kLongestFrame)
      .StaticProperty("frameCount", Time::FrameCount)
      .Note("1 during the first frame.")
      .StaticProperty("realtimeSinceStartup", Time::RealSinceStartup)
      .Note("Seconds by the wall clock, also when headless: for measuring, not for deciding.")
      .StaticProperty("fixedDeltaTime", Time::FixedDelta, Time::SetFixedDelta)
      .Note("Seconds of game time between fixed steps, 0.02 at first; held to 0.001 to 0.25.")
      .StaticProperty("timeScale", Time::Scale, Time::SetScale)
      .Note("How fast game time runs: 1 keeps pace with real time and 0 stops it; held to 0 to {}.", kFastestScale);
}
OSTRADA_REGISTER_ENGINE(Time);

}  // namespace ostrada
