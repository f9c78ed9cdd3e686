#pragma once

#include "platform/math.h"

namespace ostrada::physics {

/// A place and a turn, without scale.
struct Pose {
  Vector3 position{0};
  Quaternion rotation = kNoRotation;

  Pose operator*(const Pose& inner) const { return {position + rotation * inner.position, rotation * inner.rotation}; }
  bool operator==(const Pose&) const = default;
};

}  // namespace ostrada::physics
