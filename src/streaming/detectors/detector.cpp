#include "streaming/detectors/detector.h"

namespace ostrada {

bool SceneTransformDetector::IsDetected(const Bounds& bounds) const { return Box()->Intersects(bounds); }

std::int32_t SceneTransformDetector::GetDetectedCode(float x, float y, float z, bool ignoreY) const {
  const Vector3 min = Box()->Min(), max = Box()->Max();
  // `lower` and `upper` are the children on either side of one axis. A child is met when it is met on every axis.
  const auto met = [](float centre, float from, float to, std::int32_t lower, std::int32_t upper) {
    return (centre >= from ? lower : 0) | (centre <= to ? upper : 0);
  };
  if (ignoreY) return met(x, min.x, max.x, 0b0011, 0b1100) & met(z, min.z, max.z, 0b0101, 0b1010);
  return met(x, min.x, max.x, 0b0000'1111, 0b1111'0000) & met(y, min.y, max.y, 0b0011'0011, 0b1100'1100) &
         met(z, min.z, max.z, 0b0101'0101, 0b1010'1010);
}

}  // namespace ostrada
