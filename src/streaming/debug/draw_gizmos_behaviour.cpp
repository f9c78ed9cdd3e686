/*
 * Keeps the lines and boxes that scripts add and draws them all again at each OnDrawGizmos call.
 * Drawing removes nothing, so a script that adds the same shape in every frame makes the lists
 * grow until it calls ClearDraw.
 */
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
  // DrawBounds sets the colour itself, so it is given red again and does not rely on the call
  // above.
  for (const Bounds& bounds : m_bounds) BoundsEx::DrawBounds(bounds, kRed);
  // The gizmo colour is shared state that outlasts this call; without this, later drawing that
  // sets no colour would come out red.
  Gizmos::SetColor(kWhite);
}

void Describe(TypeBuilder<DrawGizmosBehaviour>& type) {
  type.About("Lets scripts keep red lines and wire boxes, in world space, on the debug overlay until they clear them.")
      .Base<Behaviour>()
      .Field("Lenght", &DrawGizmosBehaviour::Lenght)
      .Note("Kept for scenes and scripts, like m_size and height: the drawing does not use them.")
      .Field("m_size", &DrawGizmosBehaviour::m_size)
      .Field("height", &DrawGizmosBehaviour::height)
      .Method("AddDraw", &DrawGizmosBehaviour::AddDraw)
      .Parameters("start", "end")
      .Note("Shown while the setting \"debug.gizmos\" is on.")
      .Method("AddBound", &DrawGizmosBehaviour::AddBound)
      .Parameters("center", "size")
      .Note("size is the box's full size, not half of it.")
      .Method("ClearDraw", &DrawGizmosBehaviour::ClearDraw)
      .Note("Takes away all the lines and boxes.");
}
OSTRADA_REGISTER(DrawGizmosBehaviour);

}  // namespace ostrada
