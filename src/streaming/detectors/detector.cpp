/*
 * Answers both queries from the box that Box() builds at each call; here Box() always holds a
 * value, so it is dereferenced untested.
 */
#include "streaming/detectors/detector.h"

namespace ostrada {

bool SceneTransformDetector::IsDetected(const Bounds& bounds) const { return Box()->Intersects(bounds); }

std::int32_t SceneTransformDetector::GetDetectedCode(float x, float y, float z, bool ignoreY) const {
  const Bounds box = *Box();
  return ChildrenMet(box.Min(), box.Max(), {x, y, z}, ignoreY);
}

}  // namespace ostrada
