#pragma once

#include <array>

#include "platform/math.h"

namespace ostrada {

/// A camera's view volume, as the six planes that face into it.
class Frustum {
 public:
  explicit Frustum(const Matrix4x4& view_projection) {
    const Matrix4x4 rows = glm::transpose(view_projection);
    planes_ = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[2],
               rows[3] - rows[2], rows[3] + rows[1], rows[3] - rows[1]};
  }

  /// False only for a box that lies wholly outside one of the planes.
  bool MaySee(const Bounds& box) const {
    for (const Vector4& plane : planes_) {
      const Vector3 normal(plane);
      if (glm::dot(normal, box.center) + glm::dot(glm::abs(normal), box.extents) + plane.w < 0) return false;
    }
    return true;
  }

 private:
  std::array<Vector4, 6> planes_;
};

}  // namespace ostrada
