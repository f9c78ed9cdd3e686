#pragma once

#include "platform/event.h"
#include "platform/ui/events/pointer_events.h"
#include "platform/ui/rect_transform.h"

namespace ostrada {

/// A scroll view: drags and the wheel move `content` inside its parent, the viewport, which a `RectMask` clips.
class ScrollRect : public Behaviour, public DragListener, public WheelListener {
 public:
  Ref<RectTransform> content;
  bool horizontal = true;
  bool vertical = true;
  bool elastic = true;              ///< Whether the content can be pulled past its ends, and springs back.
  bool inertia = true;              ///< Whether it coasts on after a drag.
  float decelerationRate = 0.135f;  ///< The part of its speed that is left after a second.
  float scrollSensitivity = 60;     ///< Canvas units for a notch of the wheel.
  Vector2 velocity{0};              ///< Of the content, in canvas units a second.
  Event<Vector2> onValueChanged;    ///< With the normalised position, in each frame in which the content has moved.

  /// From 0, where the content's left or lower edge shows, to 1; beyond those while it is pulled past an end.
  Vector2 NormalizedPosition() const;
  /// Along x (axis 0) or y (axis 1). It also ends the coasting along that axis.
  void SetNormalizedPosition(int axis, float position);

  bool IsDragging() const { return drag_.has_value(); }
  /// Ends the coasting, and lets go of a pointer that drags.
  void StopMovement();

  void Update() override;
  void OnDisable() override { StopMovement(); }
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;
  void OnWheel(Vector2 notches) override;

 private:
  struct Drag {
    int pointer;
    Vector2 pointer_start, content_start;
  };

  /// The anchored positions between which the content covers the viewport.
  struct Range {
    Vector2 min{0}, max{0};
  };

  /// Null while there is nothing to scroll.
  RectTransform* Viewport() const { return content ? RectTransform::From(content->Parent()) : nullptr; }
  Range Limits() const;
  Vector2 FreeAxes() const { return Vector2(horizontal, vertical); }
  void Coast(float seconds);

  std::optional<Drag> drag_;
  Vector2 last_position_{0};
};

}  // namespace ostrada
