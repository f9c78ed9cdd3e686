#include "streaming/debug/draw_gizmos_behaviour.h"

#include "platform/describe.h"
#include "streaming/detectors/bounds_ex.h"

namespace ostrada {

void DrawGizmosBehaviour::ClearDraw() {
  m_data.clear();
  m_bounds.clear();
}

void DrawGizmosBehaviour::OnDrawGizmos() {
  constexpr Color kRed{1, 0, 0, 1};
  Gizmos::SetColor(kRed);
  for (const auto& [start, end] : m_data) Gizmos::DrawLine(start, end);
  for (const Bounds& bounds : m_bounds) BoundsEx::DrawBounds(bounds, kRed);
  Gizmos::SetColor(kWhite);
}

void Describe(TypeBuilder<DrawGizmosBehaviour>& type) {
  type.Base<Behaviour>()
      .Field("Lenght", &DrawGizmosBehaviour::Lenght)
      .Field("m_size", &DrawGizmosBehaviour::m_size)
      .Field("height", &DrawGizmosBehaviour::height)
      .Method("AddDraw", &DrawGizmosBehaviour::AddDraw)
      .Method("AddBound", &DrawGizmosBehaviour::AddBound)
      .Method("ClearDraw", &DrawGizmosBehaviour::ClearDraw);
}
OSTRADA_REGISTER(DrawGizmosBehaviour);

}  // namespace ostrada
