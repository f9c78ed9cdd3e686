#pragma once

#include <vector>

#include "platform/event.h"
#include "platform/ui/canvas.h"
#include "platform/ui/events/pointer_tracker.h"
#include "platform/ui/paint_queue.h"

namespace ostrada {

class LayoutController;

/// Joins the UI to the frame: pointer events with the input, layout after the late updates, and painting. The
/// application owns it, from the first canvas on.
class UiSystem final : PaintSource {
 public:
  UiSystem();
  ~UiSystem();

  /// The top graphic that takes a pointer at that point of the screen.
  PointerHit Raycast(Vector2 screen) const;

  // Those that are enabled.
  std::vector<Canvas*> canvases;
  std::vector<LayoutController*> layouts;

 private:
  void FitCanvases();
  void LayOut();
  /// The root canvases that show, from the bottom one to the top one.
  std::vector<Canvas*> CanvasesInOrder() const;

  void PaintCamera(Camera& camera, Painter& painter) override { Paint(&camera, painter); }
  void PaintScreen(Painter& painter) override { Paint(nullptr, painter); }
  void Paint(const Camera* camera, Painter& painter);

  PointerTracker pointers_;
  std::vector<PlacedGraphic> placed_;
  PaintQueue queue_;
  Subscription input_phase_, layout_phase_;
};

}  // namespace ostrada
