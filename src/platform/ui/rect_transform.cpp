/*
 * Turns anchors, pivot, size and anchored position into a rectangle and a local position. The
 * setters go through `Change`, which stores a value and calls `Follow`; that places the node and,
 * when its rectangle has changed, goes on to the child rectangles. In the other direction, a local
 * position set from elsewhere is turned back into an anchored position, and `following_` tells the
 * two cases apart.
 */
#include "platform/ui/rect_transform.h"

#include "platform/describe.h"
#include "platform/render/camera.h"

namespace ostrada {

RectTransform& RectTransform::Of(const Component& component) {
  if (RectTransform* rectangle = From(&component.Node())) return *rectangle;
  throw Error("{} needs an object whose node is a RectTransform", component.ToString());
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
  // The size goes first, since the next line reads `size_delta_`. Offsets of (10, 10) and (110,
  // 60) with a pivot of 0.5 give a size of (100, 50) and a position of (60, 35).
  SetSizeDelta(max - min);
  SetAnchoredPosition(min + size_delta_ * pivot_);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  SetAnchorMin(min);
  SetAnchorMax(max);
}

void RectTransform::SetLength(int axis, float length) {
  Vector2 size = size_delta_;
  // The anchors already supply part of the length: in a parent 400 wide, with anchors at 0.25 and
  // 0.75, a length of 300 leaves a size delta of 100.
  size[axis] = length - ParentRect().Size()[axis] * (anchor_max_ - anchor_min_)[axis];
  SetSizeDelta(size);
}

std::optional<Vector2> RectTransform::ScreenToLocal(Vector2 screen, const Ref<Camera>& camera) const {
  const Ray ray = camera ? camera->ScreenPointToRay({screen, 0}) : Ray{{screen, 0}};
  // Seen edge on, the divisor is zero and the point is no longer finite, which the last line turns
  // into nothing.
  const float distance = glm::dot(Position() - ray.origin, Forward()) / glm::dot(ray.direction, Forward());
  const Vector3 local = InverseTransformPoint(ray.GetPoint(distance));
  return IsFinite(local) ? std::optional(Vector2(local)) : std::nullopt;
}

void RectTransform::OnLocalPositionSet() {
  // While `Follow` sets the position, the anchored position is the source and must not be
  // overwritten with a rounded copy of itself.
  if (!following_) anchored_position_ = Vector2(LocalPosition()) - AnchorPoint();
}

void RectTransform::Change(Vector2& setting, Vector2 value) {
  if (setting == value) return;
  // This comes before the assignment, so a refused value leaves the node as it was. Not a number
  // equals nothing, so it gets past the test above and is caught here.
  if (!IsFinite({value, 0})) throw Error("a length given to {} is not finite", ToString());
  setting = value;
  Follow();
}

Rect RectTransform::ParentRect() const {
  const RectTransform* parent = From(Parent());
  return parent ? parent->rect_ : Rect();
}

Vector2 RectTransform::AnchorPoint() const {
  const Rect parent = ParentRect();
  // With a parent that starts at x = -200 and is 400 wide, anchors at 0.25 and 0.75 and a pivot of
  // 0, x is -200 + 400 * 0.25 = -100.
  return parent.Min() + parent.Size() * (anchor_min_ + (anchor_max_ - anchor_min_) * pivot_);
}

void RectTransform::Follow() {
  const Vector2 size = ParentRect().Size() * (anchor_max_ - anchor_min_) + size_delta_;
  const Vector3 position(AnchorPoint() + anchored_position_, LocalPosition().z);
  // Finite lengths can still overflow. The hierarchy may be half changed now, so the rectangle just stays as it is.
  if (!IsFinite(position) || !IsFinite({size * pivot_, 0})) return;

  following_ = true;
  SetLocalPosition(position);
  following_ = false;

  const Rect rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  // The new rectangle must be stored before the children follow, as they read it through
  // `ParentRect`. When it is unchanged the walk ends: the children's positions are relative to
  // this node, so a mere move does not concern them.
  if (std::exchange(rect_, rect) == rect) return;
  for (Transform* child : Children()) {
    if (RectTransform* rectangle = From(child)) rectangle->Follow();
  }
}

// The registered setters are the ones C++ uses, so a change from a script gets the same check and
// moves the children too.
void Describe(TypeBuilder<RectTransform>& type) {
  type.About(
          "A layout rectangle, the node of everything in the UI: it hangs between two anchors in its parent's rectangle.")
      .Base<Transform>()
      .Field("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
      .Note("Fractions of the parent's rectangle, as anchorMax is.")
      .Field("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
      .Field("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
      .Note("The fraction of its own rectangle at which the node stands.")
      .Field("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
      .Note("In canvas units, how much larger it is than the space between the anchors.")
      .Field("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition)
      .Note("Of the pivot, in canvas units, from the same fraction of the space between the anchors.")
      .Property("offsetMin", &RectTransform::OffsetMin, &RectTransform::SetOffsetMin)
      .Note("The lower left corner from its anchor, in canvas units.")
      .Property("offsetMax", &RectTransform::OffsetMax, &RectTransform::SetOffsetMax)
      .Note("The upper right corner from its anchor, in canvas units.")
      .ReadOnly("rect", &RectTransform::LocalRect)
      .Note("In the node's own space, where the pivot is the origin.")
      .Method("ScreenToLocal", &RectTransform::ScreenToLocal, Defaults(nullptr))
      .Parameters("position", "camera")
      .Note(
          "Where the ray through a point in pixels meets its plane, in its own space; nil when that is seen edge on. No camera for an overlay.");
}
OSTRADA_REGISTER_ENGINE(RectTransform);

}  // namespace ostrada
