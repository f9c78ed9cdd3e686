/*
 * Turns the corners of a view volume from normalised device coordinates into world space and joins
 * them with twelve lines. The frustum functions only choose the corners; DrawProjection does the
 * transforming and drawing.
 */
#include "streaming/debug/gizmos_ex.h"

#include "platform/render/camera.h"
#include "platform/render/gizmos.h"

namespace ostrada::GizmosEx {

void DrawProjection(const Camera& camera, std::array<Vector3, 8> points, Color color) {
  constexpr int kRing = 4;
  const Matrix4x4 unproject = glm::inverse(camera.ProjectionMatrix()), to_world = camera.CameraToWorldMatrix();
  // The inverse projection has to come first: it leads to camera space, from which the second
  // matrix leads to the world. The array was passed by value, so the caller's points stay as they
  // were.
  for (Vector3& point : points) point = MultiplyPoint(to_world, MultiplyPoint(unproject, point));
  Gizmos::SetColor(color);
  for (const int first : {0, kRing}) {
    // The remainder closes the ring: at i = 3 the second ring joins point 7 to point 4.
    for (int i = 0; i < kRing; ++i) Gizmos::DrawLine(points[first + i], points[first + (i + 1) % kRing]);
  }
  for (int i = 0; i < kRing; ++i) Gizmos::DrawLine(points[i], points[kRing + i]);
}

void DrawViewFrustum(const Camera& camera, Color color) { DrawViewFrustumEx(camera, 0, 0, 0, 0, color); }

void DrawViewFrustumEx(const Camera& camera, float leftex, float rightex, float downex, float upex, Color color) {
  // Positive amounts move a side right or up, so a leftex of 0.5 narrows the view (-1 becomes
  // -0.5) while a rightex of 0.5 widens it (1 becomes 1.5).
  const float left = leftex - 1, right = rightex + 1, down = downex - 1, up = upex + 1;
  // The rings are the bottom and top faces, each listed in order around its edge; another order
  // would draw diagonals.
  DrawProjection(camera,
                 {{{left, down, -1},
                   {right, down, -1},
                   {right, down, 1},
                   {left, down, 1},
                   {left, up, -1},
                   {right, up, -1},
                   {right, up, 1},
                   {left, up, 1}}},
                 color);
}

}  // namespace ostrada::GizmosEx
