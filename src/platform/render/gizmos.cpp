/*
 * Gathers coloured lines as pairs of vertices in the one shared Gizmos, next to the current
 * colour. The shapes come down to DrawDebugLine, which checks the setting and stores the vertices;
 * Collect lets the scene's drawers add theirs through the same calls.
 */
#include "platform/render/gizmos.h"

#include "platform/describe.h"
#include "platform/settings.h"
#include "platform/singleton.h"

namespace ostrada {

bool Gizmos::AreShown() { return Settings::Current().Flag("debug.gizmos"); }

void Gizmos::SetColor(const Color& color) { Singleton<Gizmos>().color_ = color; }

void Gizmos::DrawLine(Vector3 from, Vector3 to) { DrawDebugLine(from, to, Singleton<Gizmos>().color_); }

void Gizmos::DrawWireCube(Vector3 center, Vector3 size) {
  // A corner's number has a bit for each axis, and an edge joins two corners that differ in one.
  const auto corner = [&](int bits) { return center + size * (Vector3(bits & 1, bits >> 1 & 1, bits >> 2) - 0.5f); };
  for (int bits = 0; bits < 8; ++bits) {
    for (const int axis : {1, 2, 4}) {
      // Taking an edge only from the corner whose bit is clear draws it once: 8 corners with 3
      // axes make 24 pairs, of which 12 remain.
      if (!(bits & axis)) DrawLine(corner(bits), corner(bits | axis));
    }
  }
}

void Gizmos::DrawDebugLine(Vector3 from, Vector3 to, const Color& color) {
  if (!AreShown()) return;
  for (const Vector3 end : {from, to}) {
    Singleton<Gizmos>().line_ends_.push_back({.position = end, .color = Color32::From(color)});
  }
}

void Gizmos::Collect() {
  if (!AreShown()) return;
  for (const Ref<Component>& node : FindComponents(kTypeOf<Transform>)) {
    // The list is made before the first drawer runs, so each node is checked again when its turn
    // comes.
    if (!node) continue;
    node->Owner().Notify<GizmoDrawer>([](GizmoDrawer& drawer) {
      SetColor(kWhite);
      drawer.OnDrawGizmos();
    });
  }
}

void Describe(TypeBuilder<Gizmos>& type) {
  type.About("Lines for developers, drawn by the main camera over its scene in the frame they were added.")
      .StaticMethod("DrawDebugLine", Gizmos::DrawDebugLine, Defaults(kWhite))
      .Parameters("from", "to", "color")
      .Note("In the world, for this frame only. Without the setting debug.gizmos it is dropped at once.");
}
OSTRADA_REGISTER_ENGINE(Gizmos);

}  // namespace ostrada
