#pragma once

#include "platform/math.h"

namespace ostrada {

class Camera;

/// Tests on boxes. None allocates.
namespace BoundsEx {

inline constexpr int kCornerCount = 8;

/// Corner 4·[x upper] + 2·[y upper] + [z upper].
inline Vector3 Corner(const Bounds& bounds, int index) {
  return bounds.center + bounds.extents * Vector3(index & 4 ? 1 : -1, index & 2 ? 1 : -1, index & 1 ? 1 : -1);
}

/// False only when the whole box lies beyond one clip plane, so a box beside an edge of the view may count as in it.
bool IsBoundsInCamera(const Bounds& bounds, const Camera& camera);

/// The same with the side planes moved as `MatrixEx::ComputeOutCodeEx` moves them.
bool IsBoundsInCameraEx(const Bounds& bounds, const Camera& camera, float leftex, float rightex, float downex,
                        float upex);

/// Whether all of `compareTo` lies in `bounds`, faces included.
inline bool IsBoundsContainsAnotherBounds(const Bounds& bounds, const Bounds& compareTo) {
  return bounds.Contains(compareTo.Max()) && bounds.Contains(compareTo.Min());
}

/// Draws the box in wire on the debug overlay.
void DrawBounds(const Bounds& bounds, Color color);

}  // namespace BoundsEx
}  // namespace ostrada
