#pragma once

#include <optional>

#include "platform/scene.h"

namespace ostrada {

class Camera;

/// A layout rectangle: the node of everything in the UI. It hangs between two anchors in its parent's rectangle and
/// follows them at once when that changes. Lengths are in canvas units, y upwards; one that is not finite is an error.
class RectTransform : public Transform {
 public:
  /// The component's node. An error when that is no layout rectangle.
  static RectTransform& Of(const Component& component);
  /// Null for no node, or one of another kind.
  static RectTransform* From(Transform* node) {
    return node && node->Type().IsA(kTypeOf<RectTransform>) ? static_cast<RectTransform*>(node) : nullptr;
  }

  /// Fractions of the parent's rectangle.
  Vector2 AnchorMin() const { return anchor_min_; }
  Vector2 AnchorMax() const { return anchor_max_; }
  /// The fraction of its own rectangle at which the node stands.
  Vector2 Pivot() const { return pivot_; }
  /// How much larger it is than the space between the anchors.
  Vector2 SizeDelta() const { return size_delta_; }
  /// Of the pivot, from the same fraction of the space between the anchors.
  Vector2 AnchoredPosition() const { return anchored_position_; }
  /// Of the lower left and upper right corners, each from its anchor.
  Vector2 OffsetMin() const { return anchored_position_ - size_delta_ * pivot_; }
  Vector2 OffsetMax() const { return OffsetMin() + size_delta_; }

  void SetAnchorMin(Vector2 anchor) { Change(anchor_min_, anchor); }
  void SetAnchorMax(Vector2 anchor) { Change(anchor_max_, anchor); }
  void SetPivot(Vector2 pivot) { Change(pivot_, pivot); }
  void SetSizeDelta(Vector2 size) { Change(size_delta_, size); }
  void SetAnchoredPosition(Vector2 position) { Change(anchored_position_, position); }
  void SetOffsetMin(Vector2 offset) { SetOffsets(offset, OffsetMax()); }
  void SetOffsetMax(Vector2 offset) { SetOffsets(OffsetMin(), offset); }
  void SetOffsets(Vector2 min, Vector2 max);
  void SetAnchors(Vector2 min, Vector2 max);

  /// In the node's own space, where the pivot is the origin.
  const Rect& LocalRect() const { return rect_; }
  Vector2 Size() const { return rect_.Size(); }
  /// Gives it that width (axis 0) or height (axis 1), whatever its anchors.
  void SetLength(int axis, float length);

  /// Where the camera's ray through a screen point meets this rectangle's plane, in the node's own space. Without a
  /// camera, the world's x and y are the screen's, as on an overlay canvas. Nothing when the plane is seen edge on.
  std::optional<Vector2> ScreenToLocal(Vector2 screen, const Ref<Camera>& camera) const;

 private:
  void OnLocalPositionSet() override;
  void OnParentSet() override { Follow(); }

  void Change(Vector2& setting, Vector2 value);
  Rect ParentRect() const;
  Vector2 AnchorPoint() const;
  void Follow();

  Vector2 anchor_min_{0.5f}, anchor_max_{0.5f}, pivot_{0.5f};
  Vector2 size_delta_{100}, anchored_position_{0};
  Rect rect_{-50, -50, 100, 100};
  bool following_ = false;
};

}  // namespace ostrada
