#pragma once

#include <array>

#include "platform/math.h"

namespace ostrada {

class Camera;

/// Draws a camera's view volume on the debug overlay.
namespace GizmosEx {

/// Joins eight points given in the camera's normalised device coordinates: a ring of the first four, a ring of the last
/// four, and each of the first to its counterpart.
void DrawProjection(const Camera& camera, std::array<Vector3, 8> points, Color color);

void DrawViewFrustum(const Camera& camera, Color color);

/// With the side planes moved as `MatrixEx::ComputeOutCodeEx` moves them.
void DrawViewFrustumEx(const Camera& camera, float leftex, float rightex, float downex, float upex, Color color);

}  // namespace GizmosEx
}  // namespace ostrada
