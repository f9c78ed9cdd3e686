#pragma once

#include <vector>

#include "platform/render/render_types.h"

namespace ostrada {

/// For a behaviour that shows developers what it is doing.
class GizmoDrawer {
 public:
  /// Once a frame before the cameras render, while `Gizmos::AreShown()`. The colour starts out white.
  virtual void OnDrawGizmos() = 0;

 protected:
  ~GizmoDrawer() = default;
};

/// Lines for developers, in world space. They can be added at any time in a frame, and the main camera draws them over
/// its scene in that frame alone. Without the setting "debug.gizmos" they are dropped at once. Main thread.
class Gizmos {
 public:
  static bool AreShown();

  static void SetColor(const Color& color);
  static void DrawLine(Vector3 from, Vector3 to);
  static void DrawWireCube(Vector3 center, Vector3 size);

  /// Leaves the colour of the others as it is.
  static void DrawDebugLine(Vector3 from, Vector3 to, const Color& color);

 private:
  friend class RenderSystem;

  /// Asks every `GizmoDrawer` for its lines.
  static void Collect();

  Color color_ = kWhite;
  std::vector<Vertex> line_ends_;
};

}  // namespace ostrada
