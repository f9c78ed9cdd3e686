/*
 * Moves the content by setting its anchored position within limits worked out afresh from the
 * current layout. A drag places it relative to where the drag began, and Update meanwhile measures
 * its speed; once the drag ends, Coast carries that speed on and springs back what lies past an
 * end. The wheel and scripts set the position directly. Update compares positions once a frame, so
 * a move from any of these sources is reported there.
 */
#include "platform/ui/controls/scroll_rect.h"

#include <cmath>

#include "platform/describe.h"
#include "platform/render/camera.h"
#include "platform/time.h"

namespace ostrada {
namespace {

constexpr float kSpringRate = 12;         ///< Each second, what is pulled past an end shrinks by e to this power.
constexpr float kPullResistance = 0.55f;  ///< How much of a pull past an end the content follows at first.
constexpr float kSpeedSmoothing = 20;     ///< How fast the measured speed follows the pointer's, per second.
// In units a second and in units: below these the coasting stops, and the content snaps to its
// end, instead of creeping on for ever.
constexpr float kRestSpeed = 1, kRestDistance = 0.1f;

/// The content follows ever less of the pull, and never further than the length of the view.
float Stretched(float pull, float view) {
  // With a view of 100, a pull of 100 gives 100 - 100 / 1.55, about 35.5, and one of 1000 about
  // 84.6. A view without length gives 0, which avoids the division.
  return view > 0 ? std::copysign(view - view / (std::abs(pull) * kPullResistance / view + 1), pull) : 0;
}

}  // namespace

ScrollRect::Range ScrollRect::Limits() const {
  // Callers must have checked Viewport() first, as neither it nor the content is checked here.
  const Rect view = Viewport()->LocalRect();
  // Content that is smaller than the view stands in it as its pivot says.
  const Vector2 size = glm::max(content->Size() * glm::abs(Vector2(content->LocalScale())), view.Size());
  // The point in the view where the content's pivot lies when its anchored position is 0.
  const Vector2 anchor =
      view.Min() + view.Size() * glm::mix(content->AnchorMin(), content->AnchorMax(), content->Pivot());
  // At the maximum the content's lower left corner meets the view's. The minimum is less by the
  // overhang: content 320 high in a view of 100, with pivot and anchors at the top, may go from 0
  // to 220 in y. Content that fits has equal limits.
  const Vector2 max = view.Min() - anchor + size * content->Pivot();
  return {max - (size - view.Size()), max};
}

Vector2 ScrollRect::NormalizedPosition() const {
  Vector2 position(0);
  if (!Viewport()) return position;
  const auto [min, max] = Limits();
  for (int axis : {0, 1}) {
    // Measured down from the maximum, where the lower or left edge shows: with limits 0 and 220, a
    // y of 55 gives 165 / 220 = 0.75. An axis without room stays at 0, which avoids dividing by
    // zero.
    if (max[axis] > min[axis]) position[axis] = (max - content->AnchoredPosition())[axis] / (max - min)[axis];
  }
  return position;
}

void ScrollRect::SetNormalizedPosition(int axis, float position) {
  if (!Viewport()) return;
  const auto [min, max] = Limits();
  Vector2 place = content->AnchoredPosition();
  // The position is not clamped; a value outside 0 to 1 puts the content past an end, and Coast
  // brings it back.
  place[axis] = glm::mix(max[axis], min[axis], position);
  content->SetAnchoredPosition(place);
  velocity[axis] = 0;
}

void ScrollRect::StopMovement() {
  velocity = Vector2(0);
  // Later moves of that pointer are ignored until it begins a new drag.
  drag_.reset();
}

void ScrollRect::Update() {
  if (!Viewport()) return;
  // Unscaled time keeps the view scrolling while the game's time is slowed or stopped.
  const float seconds = Time::UnscaledDelta();
  // The velocity is a public field, so a value that is not finite is dropped before it can spoil
  // the position.
  if (!inertia || !IsFinite({velocity, 0})) velocity = Vector2(0);
  if (!drag_) {
    Coast(seconds);
  } else if (seconds > 0) {
    // The speed is taken from how far the content really moved since the last Update, and
    // smoothed, so that one uneven frame does not decide the coasting. At 60 frames a second it
    // closes a third of the difference each time.
    velocity = Lerp(velocity, (content->AnchoredPosition() - last_position_) / seconds, seconds * kSpeedSmoothing);
  }
  const Vector2 position = content->AnchoredPosition();
  // The stored position is renewed before the event is raised, so a move made by a listener is
  // reported in the next frame.
  if (std::exchange(last_position_, position) != position) onValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::Coast(float seconds) {
  const auto [min, max] = Limits();
  // An exponential of the time makes two short frames shrink the excess as much as one long one. A
  // sixtieth of a second keeps about 0.82 of it.
  const float spring = std::exp(-kSpringRate * seconds);
  Vector2 position = content->AnchoredPosition();
  for (int axis : {0, 1}) {
    if (FreeAxes()[axis] == 0) continue;
    position[axis] += velocity[axis] * seconds;
    velocity[axis] *= std::pow(Clamp01(decelerationRate), seconds);
    const float inside = glm::clamp(position[axis], min[axis], max[axis]);
    if (const float excess = position[axis] - inside; excess != 0) {
      // Nothing is kept when the content is not elastic or almost at its end, so it lands there
      // exactly and its speed becomes 0.
      const float kept = elastic && std::abs(excess) > kRestDistance ? spring : 0;
      position[axis] = inside + excess * kept;
      // Squared, so that the speed dies faster than the excess and the spring soon wins over a
      // fast fling.
      velocity[axis] *= kept * kept;
    }
    if (std::abs(velocity[axis]) < kRestSpeed) velocity[axis] = 0;
  }
  content->SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
  const auto start = Viewport() ? Viewport()->ScreenToLocal(event.position, event.pressEventCamera) : std::nullopt;
  if (!start) return;
  velocity = Vector2(0);
  // Both starting points are kept, and each move is worked out from them, not added to the last.
  // So a pointer that returns to its start brings the content back exactly, even after a stretched
  // pull. A second pointer that begins a drag takes over from the first.
  drag_ = {event.pointerId, *start, content->AnchoredPosition()};
}

void ScrollRect::OnDrag(const PointerEventData& event) {
  if (!drag_ || drag_->pointer != event.pointerId || !Viewport()) return;
  const auto now = Viewport()->ScreenToLocal(event.position, event.pressEventCamera);
  if (!now) return;
  const auto [min, max] = Limits();
  const Vector2 wanted = drag_->content_start + (*now - drag_->pointer_start), inside = glm::clamp(wanted, min, max);
  Vector2 position = content->AnchoredPosition();
  for (int axis : {0, 1}) {
    if (FreeAxes()[axis] == 0) continue;
    // With limits 0 and 220 and a view of 100, a wanted 320 is 100 too far and gives 220 + 35.5.
    // Content that is not elastic stops at 220.
    position[axis] = inside[axis] + (elastic ? Stretched((wanted - inside)[axis], Viewport()->Size()[axis]) : 0);
  }
  content->SetAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& event) {
  // The velocity is left as measured, for Coast to use from the next Update.
  if (drag_ && drag_->pointer == event.pointerId) drag_.reset();
}

void ScrollRect::OnWheel(Vector2 notches) {
  if (!Viewport()) return;
  if (!vertical) notches.x -= notches.y;  // Most wheels only turn one way.
  const auto [min, max] = Limits();
  const Vector2 position = content->AnchoredPosition();
  // The wheel never stretches the content: the target is clamped, so a notch given while it is
  // past an end takes it back to that end. The step is then masked, as clamping could also shift a
  // locked axis.
  const Vector2 step = glm::clamp(position - notches * scrollSensitivity, min, max) - position;
  content->SetAnchoredPosition(position + step * FreeAxes());
  velocity = Vector2(0);
}

// The position is offered to scripts as one property for each axis, so setting one leaves the
// other axis and its speed alone.
void Describe(TypeBuilder<ScrollRect>& type) {
  type.About("A scroll view: drags and the wheel move its content inside the content's parent, the viewport.")
      .Base<Behaviour>()
      .Field("content", &ScrollRect::content)
      .Note("A child of the viewport, which a RectMask clips.")
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("elastic", &ScrollRect::elastic)
      .Note("Whether the content can be pulled past its ends, and springs back.")
      .Field("inertia", &ScrollRect::inertia)
      .Note("Whether it coasts on after a drag.")
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Note("The share of its speed that is left after a second of coasting.")
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Note("Canvas units for a notch of the wheel.")
      .Property("velocity", &ScrollRect::velocity)
      .Note("Of the content, in canvas units a second.")
      .Property(
          "horizontalNormalizedPosition", [](const ScrollRect& self) { return self.NormalizedPosition().x; },
          [](ScrollRect& self, float position) { self.SetNormalizedPosition(0, position); })
      .Note(
          "From 0, where the content's left edge shows, to 1; beyond while it is pulled past an end. Setting it ends the coasting.")
      .Property(
          "verticalNormalizedPosition", [](const ScrollRect& self) { return self.NormalizedPosition().y; },
          [](ScrollRect& self, float position) { self.SetNormalizedPosition(1, position); })
      .Note("From 0, where the content's lower edge shows, to 1 at its top; as horizontalNormalizedPosition otherwise.")
      .ReadOnly("onValueChanged", &ScrollRect::onValueChanged)
      .Parameters("normalizedPosition")
      .Note("Raised with both normalised positions, in each frame in which the content has moved.")
      .Method("StopMovement", &ScrollRect::StopMovement)
      .Note("Ends the coasting, and lets go of a pointer that drags.");
}
OSTRADA_REGISTER_ENGINE(ScrollRect);

}  // namespace ostrada
