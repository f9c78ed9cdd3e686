#pragma once

#include <cstdint>

#include "platform/math.h"

/// Out-codes: one bit for each clip plane that a point lies beyond. A point on a plane is inside it.
namespace ostrada::MatrixEx {

enum OutCodeBit : std::int32_t { kLeft = 1, kRight = 2, kBottom = 4, kTop = 8, kNear = 16, kFar = 32 };

/// With the side planes moved by the four amounts, in normalised device coordinates: rightward and upward when
/// positive.
inline std::int32_t ComputeOutCodeEx(Vector4 pos, const Matrix4x4& projection, float leftex, float rightex,
                                     float downex, float upex) {
  const Vector4 v = projection * pos;
  return (v.x < (leftex - 1) * v.w ? kLeft : 0) | (v.x > (rightex + 1) * v.w ? kRight : 0) |
         (v.y < (downex - 1) * v.w ? kBottom : 0) | (v.y > (upex + 1) * v.w ? kTop : 0) | (v.z < -v.w ? kNear : 0) |
         (v.z > v.w ? kFar : 0);
}

inline std::int32_t ComputeOutCode(Vector4 pos, const Matrix4x4& projection) {
  return ComputeOutCodeEx(pos, projection, 0, 0, 0, 0);
}

}  // namespace ostrada::MatrixEx
