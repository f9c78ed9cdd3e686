#pragma once

#include <vector>

#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace ostrada {

class Graphic;

/// A graphic as it lies on its canvas in this frame, in pixels from the lower left corner of the canvas's area.
struct PlacedGraphic {
  Graphic* graphic;
  Matrix4x4 to_pixels;  ///< From the graphic's own space.
  Rect clip;
  float pixels_per_unit;  ///< The canvas's scale factor.
};

enum class RenderMode {
  Overlay,  ///< Over everything that cameras draw. The world's x and y are the screen's pixels.
  Camera,   ///< Over what its camera draws, and only while that camera draws the canvas's layer.
};

/// The root of a piece of UI. It keeps its rectangle over the screen or its camera's view, and shows the graphics below
/// it flat, each over those before it in the hierarchy. A canvas inside another is just a part of that one.
class Canvas : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::Overlay;
  Ref<Camera> worldCamera;   ///< Without one, the canvas is an overlay in either mode.
  float planeDistance = 10;  ///< How far in front of the camera the canvas stands in the world.
  int sortingOrder = 0;      ///< Among the overlays, or the canvases of one camera, a higher one is on top.

  /// The camera that it is seen through; null for an overlay.
  Ref<Camera> EventCamera() const { return renderMode == RenderMode::Camera ? worldCamera : nullptr; }

  /// Pixels to a canvas unit, as the scaler beside it has it.
  float ScaleFactor() const;

  /// The part of the screen, or of its camera's target, that it covers.
  PixelRect Area() const;
  bool IsRoot() const;

  /// Brings the node's size and place up to date. That happens by itself before input and before drawing.
  void Fit();

  /// Appends the graphics that are switched on, from the bottom one to the top one.
  void Collect(std::vector<PlacedGraphic>& graphics) const;

  void Awake() override { RectTransform::Of(*this); }
  void OnEnable() override;
  void OnDisable() override;
};

/// Beside a canvas: scales it, so that a layout made for one resolution fills any screen.
class CanvasScaler : public Behaviour {
 public:
  Vector2 referenceResolution{1920, 1080};
  /// At 0 the canvas is always as wide as the reference, at 1 as high.
  float matchWidthOrHeight = 0;

  float ScaleFor(Vector2 pixels) const;
};

/// The graphics on its object and below it show, and take pointers, only inside its rectangle.
class RectMask : public Behaviour {};

/// The upright box around a rectangle that `matrix` has moved.
Rect BoxAround(const Rect& rect, const Matrix4x4& matrix);

}  // namespace ostrada
