/*
 * Tests a box against a camera's clip planes by combining the out-codes of its corners, and draws
 * boxes in wire.
 */
#include "streaming/detectors/bounds_ex.h"

#include "platform/render/camera.h"
#include "platform/render/gizmos.h"
#include "streaming/detectors/matrix_ex.h"

namespace ostrada::BoundsEx {

bool IsBoundsInCamera(const Bounds& bounds, const Camera& camera) {
  return IsBoundsInCameraEx(bounds, camera, 0, 0, 0, 0);
}

bool IsBoundsInCameraEx(const Bounds& bounds, const Camera& camera, float leftex, float rightex, float downex,
                        float upex) {
  const Matrix4x4 matrix = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
  // Holds the planes that every corner so far lies beyond. Corners with codes 5 (left, bottom) and
  // 9 (left, top) leave 1, left; once it is 0, no single plane can exclude the box and the loop
  // stops.
  std::int32_t shared = ~0;
  for (int i = 0; i < kCornerCount && shared != 0; ++i) {
    shared &= MatrixEx::ComputeOutCodeEx({Corner(bounds, i), 1}, matrix, leftex, rightex, downex, upex);
  }
  return shared == 0;
}

void DrawBounds(const Bounds& bounds, Color color) {
  Gizmos::SetColor(color);
  Gizmos::DrawWireCube(bounds.center, bounds.Size());
}

}  // namespace ostrada::BoundsEx
