/*
 * Drives the UI through a frame: it fits the canvases before the pointers advance, fits them again
 * before layout, and paints them camera by camera. `CanvasesInOrder` sorts them from back to
 * front. `Paint` walks that order forwards and `Raycast` backwards, so what is painted on top is
 * hit first.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "platform/application.h"
#include "platform/render/graphics.h"
#include "platform/ui/layout.h"

namespace ostrada {
namespace {

bool Shows(const Canvas& canvas) {
  const Ref<Camera> camera = canvas.EventCamera();
  // Without a camera, a root canvas always shows. With one, the shift brings the bit of the
  // canvas's layer to the lowest place: layer 5 tests bit 5 of the mask.
  return canvas.IsRoot() &&
         (!camera || (camera->IsActiveAndEnabled() && camera->cullingMask >> canvas.Owner().Layer() & 1));
}

int Depth(const Transform& node) { return node.Parent() ? Depth(*node.Parent()) + 1 : 0; }

bool Covers(const PlacedGraphic& place, Vector2 pixel) {
  if (!place.graphic->raycastTarget || !place.clip.Contains(pixel)) return false;
  // Undoes the placement, first the translation and then the 2x2 part, so a turned or scaled
  // graphic is tested against its own upright rectangle.
  const Vector2 local = glm::inverse(glm::mat2(place.to_pixels)) * (pixel - Vector2(place.to_pixels[3]));
  return place.graphic->Rectangle().LocalRect().Contains(local);
}

bool PassesFilters(const Graphic& graphic, Vector2 screen, const Ref<Camera>& camera) {
  bool valid = true;
  // Goes from the graphic up to the root, so a filter on an ancestor can refuse the hit for
  // everything beneath it. After the first refusal no further filter is asked.
  for (const Transform* node = &graphic.Node(); node && valid; node = node->Parent()) {
    node->Owner().Notify<RaycastFilter>(
        [&](RaycastFilter& filter) { valid = valid && filter.IsRaycastLocationValid(screen, camera); });
  }
  return valid;
}

}  // namespace

UiSystem::UiSystem()
    : input_phase_(Application::On(FramePhase::Input).Subscribe([this] {
        FitCanvases();
        pointers_.Advance();
      })),
      layout_phase_(Application::On(FramePhase::Layout).Subscribe([this] { LayOut(); })) {
  Graphics::AddPaintSource(*this);
}

// The constructor registered `this`, so it has to be withdrawn before the members go.
UiSystem::~UiSystem() { Graphics::RemovePaintSource(*this); }

PointerHit UiSystem::Raycast(Vector2 screen) const {
  const std::vector<Canvas*> ordered = CanvasesInOrder();
  for (const Canvas* canvas : ordered | std::views::reverse) {
    const Ref<Camera> camera = canvas->EventCamera();
    // Such a camera draws into a texture, where a point on the screen has no place.
    if (camera && camera->targetTexture) continue;
    // `Covers` works in pixels from the canvas area's corner, while the filters and the camera's
    // ray get the screen point.
    const Vector2 pixel = screen - Vector2(canvas->Area().x, canvas->Area().y);
    std::vector<PlacedGraphic> placed;
    canvas->Collect(placed);
    for (const PlacedGraphic& place : placed | std::views::reverse) {
      if (!Covers(place, pixel) || !PassesFilters(*place.graphic, screen, camera)) continue;
      const RectTransform& rectangle = place.graphic->Rectangle();
      const Vector2 local = rectangle.ScreenToLocal(screen, camera).value_or(Vector2(0));
      return {rectangle.Owner(), camera, rectangle.TransformPoint({local, 0})};
    }
  }
  return {};
}

void UiSystem::FitCanvases() {
  // Guarded one by one, so that a canvas that fails does not keep the rest from being fitted.
  for (Canvas* canvas : canvases) Guard([&] { canvas->Fit(); });
}

void UiSystem::LayOut() {
  FitCanvases();
  const auto depth = [](const LayoutController* controller) { return Depth(controller->Node()); };
  // Parents come before their children. The sort is stable, so controllers of equal depth keep
  // their order, and it is skipped when nothing is out of place.
  if (!std::ranges::is_sorted(layouts, {}, depth)) std::ranges::stable_sort(layouts, {}, depth);
  LayoutController::Run(layouts);
}

std::vector<Canvas*> UiSystem::CanvasesInOrder() const {
  std::vector<Canvas*> ordered = canvases;
  std::erase_if(ordered, [](const Canvas* canvas) { return !Shows(*canvas); });
  std::ranges::stable_sort(ordered, {}, [](const Canvas* canvas) {
    const Ref<Camera> camera = canvas->EventCamera();
    // False sorts before true, so canvases with a camera lie beneath those without; then the
    // camera's depth decides, then the sorting order. A depth that is not a number counts as 0, as
    // it would break the ordering that the sort relies on.
    return std::tuple(!camera, camera && !std::isnan(camera->depth) ? camera->depth : 0, canvas->sortingOrder);
  });
  return ordered;
}

void UiSystem::Paint(const Camera* camera, Painter& painter) {
  placed_.clear();
  for (const Canvas* canvas : CanvasesInOrder()) {
    // A null `camera` picks the canvases that have none.
    if (canvas->EventCamera().Get() == camera) canvas->Collect(placed_);
  }
  for (const PlacedGraphic& place : placed_) {
    // A graphic that fails is left out from there on, and the others are still painted.
    Guard([&] {
      for (const Quads& quads : place.graphic->Prepare(place)) {
        queue_.Add(quads, place.graphic->PaintedBox(), place.clip);
      }
    });
  }
  // The queue holds pointers to the graphics' quads, so it is emptied before this returns.
  queue_.Flush(painter);
}

}  // namespace ostrada
