/*
 * Zooms rectangles by touch in two ways. PinchZoom works in steps: each frame it adds the change
 * from the wheel or the fingers to the scale, after moving the pivot to the focus so that this
 * point stays put, and it forwards drags to a scroll view. UiPinchZoom measures from the start of
 * the gesture: it multiplies the first scale by the ratio of finger distances, then corrects the
 * position. Both convert screen points with ToLocal and need a RectTransform as parent.
 */
#include "ui/widgets/pinch_zoom.h"

#include "platform/describe.h"
#include "platform/input.h"
#include "platform/ui/canvas.h"

namespace ostrada {
namespace {

constexpr Vector2 kMiddle{0.5f};

/// A point of the screen in a rectangle's own space, through the camera that its canvas is seen by.
Vector2 ToLocal(const RectTransform& rectangle, Vector2 screen) {
  const Ref<Canvas> canvas = rectangle.Owner().GetComponentInParent<Canvas>();
  // A screen point that cannot be converted counts as the rectangle's own origin.
  return rectangle.ScreenToLocal(screen, canvas ? canvas->EventCamera() : Camera::Main()).value_or(Vector2(0));
}

RectTransform& ParentRectangle(const Component& component) {
  if (RectTransform* parent = RectTransform::From(component.Node().Parent())) return *parent;
  throw Error("{} needs a parent whose node is a RectTransform", component.ToString());
}

Vector2 ScaledSize(const RectTransform& rectangle) { return rectangle.Size() * Vector2(rectangle.LocalScale()); }

}  // namespace

void RectTranformExtension::SetPivot(RectTransform& rectangle, float x, float y) {
  // Moves the pivot without moving what is seen. With a width of 200, a scale of 2 and the pivot
  // going from 0.5 to 0.75, the shift is -0.25 * 400 = -100, and subtracting it moves the position
  // 100 along the rectangle's x axis, to where the new pivot lies.
  const Vector3 shift = rectangle.Rotation() * Vector3((rectangle.Pivot() - Vector2(x, y)) * ScaledSize(rectangle), 0);
  const Vector3 position = rectangle.LocalPosition();
  rectangle.SetPivot({x, y});
  rectangle.SetLocalPosition(position - shift);
}

void PinchZoom::LateUpdate() {
  if (type != kZooms) return;
  if (const float wheel = Input::MouseScrollDelta().y; wheel != 0) {
    return Zoom(wheel * zoomSpeedMouseScrollWheel, Input::MousePosition());
  }
  if (Input::TouchCount() != 2) return;
  const Touch first = Input::GetTouch(0), second = Input::GetTouch(1);
  // Taking off the deltas gives the distance one step earlier. Fingers now at x 100 and 300 that
  // moved by -10 and +10 were 180 apart and are 200 apart, so the change is 20 pixels.
  const float before = glm::distance(first.position - first.deltaPosition, second.position - second.deltaPosition);
  const float now = glm::distance(first.position, second.position);
  Zoom((now - before) * zoomSpeedPinch, (first.position + second.position) * 0.5f);
}

void PinchZoom::Zoom(float delta, Vector2 focus) {
  if (delta == 0) return;
  RectTransform& own = RectTransform::Of(*this);
  const float scale = glm::clamp(own.LocalScale().x + delta, zoomMin, zoomMax);
  // The pivot comes before the new scale, because PivotFor and SetPivot both measure with the
  // current one. Scaling then leaves the pivot, and so the focus, in place.
  const Vector2 pivot = PivotFor(focus);
  RectTranformExtension::SetPivot(own, pivot.x, pivot.y);
  own.SetLocalScale({scale, scale, own.LocalScale().z});
}

Vector2 PinchZoom::PivotFor(Vector2 focus) const {
  const RectTransform& own = RectTransform::Of(*this);
  // The focus counts only while the content is larger than its parent in both directions;
  // otherwise it zooms about its middle. The lower bound of zero also rules out a zero size in the
  // division below.
  if (!glm::all(glm::greaterThan(ScaledSize(own), glm::max(ScaledSize(ParentRectangle(*this)), 0.0f)))) return kMiddle;
  // Local points are measured from the pivot, so adding it gives a fraction of the rectangle: with
  // a width of 400 and a pivot of 0.5, x = 100 becomes 0.25 + 0.5 = 0.75.
  return glm::clamp(ToLocal(own, focus) / own.Size() + own.Pivot(), 0.0f, 1.0f);
}

void PinchZoom::OnBeginDrag(const PointerEventData& event) {
  if (scrollRect && Input::TouchCount() <= 1) scrollRect->OnBeginDrag(event);
}

void PinchZoom::OnDrag(const PointerEventData& event) {
  if (scrollRect && Input::TouchCount() <= 1) scrollRect->OnDrag(event);
}

void PinchZoom::OnEndDrag(const PointerEventData& event) {
  // Passed on whatever the number of fingers, so that a drag begun with one finger still ends
  // after a second comes down.
  if (scrollRect) scrollRect->OnEndDrag(event);
}

void UiPinchZoom::Update() {
  const int count = Input::TouchCount();
  // The count is stored every frame, so a change to two fingers from one or from three starts a
  // new gesture.
  const bool begins = std::exchange(prior_touch_count_, count) != count;
  if (count == 2) Pinch(Input::GetTouch(0).position, Input::GetTouch(1).position, begins);
}

void UiPinchZoom::Pinch(Vector2 first, Vector2 second, bool begins) {
  RectTransform& own = RectTransform::Of(*this);
  const Vector2 middle = (first + second) * 0.5f;
  const float distance = glm::distance(first, second);
  // Fingers that come down on one spot give no measure, so the pinch begins when they part.
  if (begins || start_distance_ == 0) {
    start_scale_ = own.LocalScale().x;
    start_distance_ = distance;
  }
  // Fingers that were 100 apart and are now 150 apart give 1.5 times the scale at the start.
  // Measuring from the start keeps rounding errors from adding up over frames.
  const float stretch = start_distance_ > 0 ? distance / start_distance_ : 1;
  const float scale = glm::clamp(start_scale_ * stretch, MinScale, MaxScale);

  const Vector2 under_fingers = ToLocal(own, middle);
  own.SetLocalScale({scale, scale, 1});
  // The point under the fingers has other local coordinates after scaling, and the difference
  // times the scale is the way back. From scale 1 to 2, local x goes from 100 to 50, so the shift
  // is -50 * 2 = -100, which undoes the drift from 100 to 200.
  const Vector2 zoom_shift = (ToLocal(own, middle) - under_fingers) * scale;

  const Vector2 in_parent = ToLocal(ParentRectangle(*this), middle);
  // Measured in the parent, which this rectangle's scaling does not affect. The first frame only
  // stores the middle: the previous one belongs to an earlier gesture, and its pan is discarded
  // below.
  const Vector2 pan = in_parent - std::exchange(prior_middle_, in_parent);
  own.SetAnchoredPosition(own.AnchoredPosition() + zoom_shift + (begins ? Vector2(0) : pan));
}

void Describe(TypeBuilder<PinchZoom>& type) {
  type.About(
          "On a scroll view's content: two fingers zoom it about the point between them, and the mouse wheel about the pointer.")
      .Base<Behaviour>()
      .Field("zoomSpeedPinch", &PinchZoom::zoomSpeedPinch)
      .Note("Scale added for each pixel that the fingers move apart.")
      .Field("zoomSpeedMouseScrollWheel", &PinchZoom::zoomSpeedMouseScrollWheel)
      .Note("Scale added for each notch of the wheel; the wheel wins over fingers in the same frame.")
      .Field("zoomMin", &PinchZoom::zoomMin)
      .Field("zoomMax", &PinchZoom::zoomMax)
      .Field("scrollRect", &PinchZoom::scrollRect)
      .Note("Is passed the drags, but not while two fingers touch.")
      .Field("zoomType", &PinchZoom::type)  // In a file, "type" names the component.
      .Note("1 zooms; any other value only passes drags on.");
}
OSTRADA_REGISTER(PinchZoom);

void Describe(TypeBuilder<UiPinchZoom>& type) {
  type.About("Two fingers zoom and pan its rectangle, which stays under them.")
      .Base<Behaviour>()
      .Field("MaxScale", &UiPinchZoom::MaxScale)
      .Field("MinScale", &UiPinchZoom::MinScale);
}
OSTRADA_REGISTER(UiPinchZoom);

}  // namespace ostrada
