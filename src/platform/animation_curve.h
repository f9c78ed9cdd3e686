#pragma once

#include <vector>

namespace ostrada {

struct Keyframe {
  float time = 0;
  float value = 0;
  // The slopes before and after the key. With both at 0 the curve eases in and out.
  float inTangent = 0;
  float outTangent = 0;
};

/// A value over time: cubic between its keys, which are in order of time, and level before the first and after the
/// last.
struct AnimationCurve {
  std::vector<Keyframe> keys;

  static AnimationCurve Constant(float start, float end, float value) { return {{{start, value}, {end, value}}}; }

  /// 0 without keys.
  float Evaluate(float time) const;
};

}  // namespace ostrada
