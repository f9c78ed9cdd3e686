/*
 * Plays back keyed curves and describes them to the type registry. Evaluate finds the two keys
 * around a time and blends their values and slopes with a cubic. It searches from the front and
 * relies on the keys being in order of time.
 */
#include "platform/animation_curve.h"

#include <algorithm>

#include "platform/describe.h"

namespace ostrada {

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  // The search is for a strictly later key, so from.time <= time < to.time holds below and the
  // span is never 0, even where two keys share a time.
  const auto after = std::ranges::find_if(keys, [time](const Keyframe& key) { return key.time > time; });
  if (after == keys.begin()) return keys.front().value;
  if (after == keys.end()) return keys.back().value;

  const Keyframe &from = *std::prev(after), &to = *after;
  const float span = to.time - from.time, t = (time - from.time) / span, rest = 1 - t;
  // Slopes are per unit of time while t runs from 0 to 1, hence the factor span. Keys (0, 0) and
  // (2, 10) with slopes 0 give at time 0.5: t = 0.25, 0.0625 * 2.5 * 10 = 1.5625.
  return rest * rest * ((1 + 2 * t) * from.value + t * span * from.outTangent) +
         t * t * ((1 + 2 * rest) * to.value - rest * span * to.inTangent);
}

void Describe(TypeBuilder<Keyframe>& type) {
  type.About("One key of an animation curve: a value at a time, with the curve's slopes before and after it.")
      .StaticMethod(
          "New",
          [](float time, float value, float in, float out) {
            return Keyframe{time, value, in, out};
          },
          Defaults(0, 0))
      .Parameters("time", "value", "inTangent", "outTangent")
      .Note("With both slopes 0 the curve eases in and out of the key.")
      .Field("time", &Keyframe::time)
      .Field("value", &Keyframe::value)
      .Field("inTangent", &Keyframe::inTangent)
      .Field("outTangent", &Keyframe::outTangent);
}
OSTRADA_REGISTER_ENGINE(Keyframe);

void Describe(TypeBuilder<AnimationCurve>& type) {
  type.About("A value over time, cubic between its keys, as animators and effects play it.")
      .Constructor<std::vector<Keyframe>>()
      .Parameters("keys")
      .Note("The keys in order of time.")
      .Field("keys", &AnimationCurve::keys)
      .Method("Evaluate", &AnimationCurve::Evaluate)
      .Parameters("time")
      .Note("Level before the first key and after the last; 0 without keys.");
}
OSTRADA_REGISTER_ENGINE(AnimationCurve);

}  // namespace ostrada
