#pragma once

#include "platform/ui/controls/scroll_rect.h"

namespace ostrada {

struct RectTranformExtension {
  /// Moves the pivot, and leaves the rectangle where it is.
  static void SetPivot(RectTransform& rectangle, float x, float y);
};

/// On a scroll view's content: two fingers, or the wheel, zoom it about the point between them. It keeps the scroll
/// view from being dragged meanwhile.
class PinchZoom : public Behaviour, public DragListener {
 public:
  static constexpr int kZooms = 1;

  float zoomSpeedPinch = 0.001f;            ///< Scale for a pixel.
  float zoomSpeedMouseScrollWheel = 0.05f;  ///< Scale for a notch.
  float zoomMin = 1.2f;
  float zoomMax = 2.5f;
  Ref<ScrollRect> scrollRect;
  int type = kZooms;  ///< With any other value it only passes drags on.

  void Awake() override { RectTransform::Of(*this); }
  void LateUpdate() override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;

 private:
  void Zoom(float delta, Vector2 focus);
  Vector2 PivotFor(Vector2 focus) const;
};

/// Two fingers zoom and pan its rectangle, which stays under them.
class UiPinchZoom : public Behaviour {
 public:
  float MaxScale = 3;
  float MinScale = 1.2f;

  void Awake() override { RectTransform::Of(*this); }
  void Update() override;

 private:
  void Pinch(Vector2 first, Vector2 second, bool begins);

  float start_scale_ = 1;
  float start_distance_ = 0;  ///< Between the fingers, in pixels.
  Vector2 prior_middle_{0};   ///< In the parent's space.
  int prior_touch_count_ = 0;
};

}  // namespace ostrada
