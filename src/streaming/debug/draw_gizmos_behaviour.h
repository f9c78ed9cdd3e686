#pragma once

#include <vector>

#include "platform/render/gizmos.h"
#include "platform/scene.h"

namespace ostrada {

/// Lets scripts keep red lines and wire boxes on the debug overlay, in world space, until they clear them.
class DrawGizmosBehaviour : public Behaviour, public GizmoDrawer {
 public:
  void AddDraw(Vector3 start, Vector3 end) { m_data.push_back({start, end}); }
  void AddBound(Vector3 center, Vector3 size) { m_bounds.push_back(Bounds::FromSize(center, size)); }
  void ClearDraw();

  void OnDrawGizmos() override;

  // Kept for scenes and scripts; the drawing does not use them.
  float Lenght = 1;
  Vector3 m_size{0.2338145f, 0.1854672f, 0.6287727f};
  float height = 0.3f;

 private:
  struct DrawData {
    Vector3 start, end;
  };

  std::vector<DrawData> m_data;
  std::vector<Bounds> m_bounds;
};

}  // namespace ostrada
