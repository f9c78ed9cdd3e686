/*
 * Fits a canvas to the screen or to its camera's view, and gathers the graphics below it with
 * their places in pixels. OnEnable enters the canvas in the shared UiSystem and fits it; OnDisable
 * takes it out. Fit sizes the rectangle in canvas units, and Collect walks the tree and turns
 * those units back into pixels. Both rely on Area and ScaleFactor, so the two must give the same
 * answers to each for layout and drawing to agree.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/describe.h"
#include "platform/screen.h"
#include "platform/singleton.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"

namespace ostrada {
namespace {

// ScaleFor keeps to these limits; the lower one also keeps Fit from dividing by zero.
constexpr float kSmallestScale = 0.01f, kLargestScale = 100;

// Rectangles that lie apart give an empty one, not a negative size: 0 to 10 and 20 to 30 would
// have a width of 10 - 20, which is held at 0.
Rect Intersection(const Rect& a, const Rect& b) {
  const Vector2 min = glm::max(a.Min(), b.Min()), size = glm::max(glm::min(a.Max(), b.Max()) - min, 0.0f);
  return {min.x, min.y, size.x, size.y};
}

// The cast is unchecked, so the IsA test must come first. A component of another type and one that
// is disabled or inactive both give null.
template <class T>
T* IfEnabled(Component* component) {
  T* behaviour = component->Type().IsA(kTypeOf<T>) ? static_cast<T*>(component) : nullptr;
  return behaviour && behaviour->IsActiveAndEnabled() ? behaviour : nullptr;
}

// Goes depth first, so an object's graphics come before those of its children, and siblings keep
// their order. Each call has its own copy of clip, so a mask narrows what lies below it and leaves
// its siblings alone.
struct Collector {
  /// Places are added up in canvas units and scaled last, so that the cells of a long list keep their distances.
  void Visit(Transform& node, const Matrix4x4& to_canvas, Rect clip) const {
    // An object without a RectTransform adds nothing itself, but its children are still visited.
    if (const RectTransform* rectangle = RectTransform::From(&node)) {
      // Starts after the first component, so an object here must have at least one.
      for (Component* component : node.Owner().Components().subspan(1)) {
        if (Graphic* graphic = IfEnabled<Graphic>(component)) {
          // The matrix from Collect has no rotation and an even scale, so its first element is the
          // scale factor itself.
          graphics.push_back({graphic, canvas_to_pixels * to_canvas, clip, canvas_to_pixels[0][0]});
        } else if (IfEnabled<RectMask>(component)) {
          // Masks inside masks can only shrink the clip. It stays upright: a turned mask clips by
          // the box around it.
          clip = Intersection(clip, BoxAround(rectangle->LocalRect(), canvas_to_pixels * to_canvas));
        }
      }
    }
    for (Transform* child : node.Children()) {
      // Looking at the child alone is enough, because the walk does not go below an inactive one.
      if (!child->Owner().ActiveSelf()) continue;
      Visit(*child, to_canvas * TRS(child->LocalPosition(), child->LocalRotation(), child->LocalScale()), clip);
    }
  }

  Matrix4x4 canvas_to_pixels;
  std::vector<PlacedGraphic>& graphics;
};

Vector2 SizeOf(const PixelRect& area) { return Vector2(area.width, area.height); }

}  // namespace

// Moves the centre and adds up how far each turned half side reaches along x and y. A rectangle of
// 4 by 2 turned by 90 degrees has half sides 2 and 1, so it reaches 1 across and 2 up, and its box
// is 2 by 4.
Rect BoxAround(const Rect& rect, const Matrix4x4& matrix) {
  const Vector2 half = rect.Size() * 0.5f;
  const Vector2 center(matrix * Vector4(rect.Min() + half, 0, 1));
  const Vector2 reach = glm::abs(Vector2(matrix[0]) * half.x) + glm::abs(Vector2(matrix[1]) * half.y);
  return {center.x - reach.x, center.y - reach.y, reach.x * 2, reach.y * 2};
}

float Canvas::ScaleFactor() const {
  const Ref<CanvasScaler> scaler = GetComponent<CanvasScaler>();
  return scaler && scaler->Enabled() ? scaler->ScaleFor(SizeOf(Area())) : 1;
}

PixelRect Canvas::Area() const {
  const Ref<Camera> camera = EventCamera();
  return camera ? camera->Viewport() : PixelRect{0, 0, Screen::Width(), Screen::Height()};
}

// The search starts at the parent, so that the canvas does not find itself.
bool Canvas::IsRoot() const { return !Node().Parent() || !Node().Parent()->Owner().GetComponentInParent<Canvas>(); }

void Canvas::Fit() {
  RectTransform* rectangle = RectTransform::From(&Node());
  // A canvas inside another keeps its own rectangle. An empty area must stop here, since its
  // height is a divisor below.
  if (!rectangle || !IsRoot() || Area().IsEmpty()) return;
  const Vector2 pixels = SizeOf(Area());
  const float scale = ScaleFactor();
  rectangle->SetAnchors(Vector2(0), Vector2(0));
  rectangle->SetPivot(Vector2(0.5f));
  // On 1920 by 1080 pixels with a scale of 2 the canvas is 960 by 540 units, and the local scale
  // of 2 makes it fill the pixels again.
  rectangle->SetSizeDelta(pixels / scale);

  const Ref<Camera> camera = EventCamera();
  if (!camera) {
    // The pivot is in the middle, so this puts the lowest corner at the world's origin.
    rectangle->SetPositionAndRotation({pixels * 0.5f, 0}, kNoRotation);
    rectangle->SetLocalScale(Vector3(scale));
    return;
  }
  // Half the height of the view where the canvas stands. In perspective it grows with the
  // distance: 10 units away at 60 degrees it is about 5.77.
  const float half_height =
      camera->orthographic ? camera->orthographicSize : planeDistance * std::tan(glm::radians(camera->fieldOfView) / 2);
  const Transform& eye = camera->Node();
  rectangle->SetPositionAndRotation(eye.Position() + eye.Forward() * planeDistance, eye.Rotation());
  // World units to a pixel, times pixels to a canvas unit. With a half height of 5, 1000 pixels
  // and a scale of 2 that is 0.02.
  rectangle->SetLocalScale(Vector3(2 * half_height / pixels.y * scale));
}

// Starts from the identity, not from where the canvas stands in the world, so overlays and camera
// canvases are laid out alike. The canvas's origin falls in the middle of the area: at 1920 by
// 1080 and a scale of 2, the point (10, 0) lands on pixel (980, 540). Pixels count from the area's
// own corner, and the first clip is the whole area.
void Canvas::Collect(std::vector<PlacedGraphic>& graphics) const {
  const Vector2 pixels = SizeOf(Area());
  const Collector collector{TRS({pixels * 0.5f, 0}, kNoRotation, Vector3(ScaleFactor())), graphics};
  collector.Visit(Node(), Matrix4x4(1), {0, 0, pixels.x, pixels.y});
}

void Canvas::OnEnable() {
  Singleton<UiSystem>().canvases.push_back(this);
  Fit();
}

// Does nothing if the canvas is not in the list.
void Canvas::OnDisable() { std::erase(Singleton<UiSystem>().canvases, this); }

// Blends the two ratios by multiplying powers, so twice as wide and half as high cancel out to 1
// at a match of 0.5. For a reference of 1920 by 1080 on 3840 by 1080 the ratios are 2 and 1: a
// match of 0 gives 2, 1 gives 1, and 0.5 gives about 1.41.
float CanvasScaler::ScaleFor(Vector2 pixels) const {
  const Vector2 ratios = pixels / referenceResolution;
  const float match = Clamp01(matchWidthOrHeight);
  const float scale = std::pow(ratios.x, 1 - match) * std::pow(ratios.y, match);
  // A reference side of zero can make the result infinite or not a number, which clamp would not
  // mend, so the scale is then 1.
  return std::isfinite(scale) ? std::clamp(scale, kSmallestScale, kLargestScale) : 1;
}

void Describe(TypeBuilder<RenderMode>& type) {
  type.About("Where a canvas shows: over everything that cameras draw, or in one camera's view.")
      .Constant("Overlay", RenderMode::Overlay)
      .Note("Over everything that cameras draw; the world's x and y are the screen's pixels.")
      .Constant("Camera", RenderMode::Camera)
      .Note("Over what its worldCamera draws, while that camera draws the canvas's layer; without one, an overlay.");
}
OSTRADA_REGISTER_ENGINE(RenderMode);

// scaleFactor is read-only because it is worked out from the scaler and the area at each call.
void Describe(TypeBuilder<Canvas>& type) {
  type.About(
          "The root of a piece of UI: it covers the screen or its camera's view, and shows the graphics below it flat.")
      .Base<Behaviour>()
      .Field("renderMode", &Canvas::renderMode)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("planeDistance", &Canvas::planeDistance)
      .Note("How far in front of its camera the canvas stands, in world units.")
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Note("Among the overlays, or the canvases of one camera, a higher one is on top.")
      .ReadOnly("scaleFactor", &Canvas::ScaleFactor)
      .Note("Pixels to a canvas unit, as the CanvasScaler beside it has it; 1 without an enabled one.");
}
OSTRADA_REGISTER_ENGINE(Canvas);

// ScaleFor holds the match to 0 to 1 when it uses it, so the field may keep 1.5 and act as 1.
void Describe(TypeBuilder<CanvasScaler>& type) {
  type.About("Beside a canvas: scales it, so that a layout made for one resolution fills any screen.")
      .Base<Behaviour>()
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Note("In pixels.")
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Note("At 0 the canvas is always as wide as the reference, at 1 as high; between, a blend.");
}
OSTRADA_REGISTER_ENGINE(CanvasScaler);

// Has no settings: Collector::Visit asks only whether an enabled one is there and takes the
// rectangle from the object.
void Describe(TypeBuilder<RectMask>& type) {
  type.About("Lets the graphics on its object and below it show, and take pointers, only inside its rectangle.")
      .Base<Behaviour>();
}
OSTRADA_REGISTER_ENGINE(RectMask);

}  // namespace ostrada
