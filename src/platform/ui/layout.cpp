/*
 * Sizes and places layout rectangles in two passes. `Run` calls `SetWidths` on the controllers in
 * the order given, then `SetHeights` in reverse, so that a parent adds up heights that its
 * children have already settled. `VerticalLayout` gives its rows their widths in the first pass
 * and their places in the second, while `ContentSizeFitter` asks the layout elements on its own
 * object for a size. Controllers enter the list of the `UiSystem` while enabled; `Rebuild` gathers
 * its own list from one node instead.
 */
#include "platform/ui/layout.h"

#include <ranges>

#include "platform/describe.h"
#include "platform/singleton.h"
#include "platform/ui/ui_system.h"

namespace ostrada {
namespace {

/// The largest that the object's elements ask for; nothing when it has none.
std::optional<float> Preferred(const GameObject& object, float (LayoutElement::*length)()) {
  // Stays empty when no element answers, which differs from an element that asks for 0: a fitter
  // leaves its rectangle alone in the first case and shrinks it to nothing in the second.
  std::optional<float> largest;
  object.Notify<LayoutElement>(
      [&](LayoutElement& element) { largest = std::max(largest.value_or(0), (element.*length)()); });
  return largest;
}

}  // namespace

void LayoutController::Rebuild(const Transform& node) {
  std::vector<LayoutController*> controllers;
  // The order found here is passed on as it is, and `Run` needs parents before their children.
  for (const Ref<LayoutController>& controller : node.Owner().GetComponentsInChildren<LayoutController>()) {
    if (controller->IsActiveAndEnabled()) controllers.push_back(controller.Get());
  }
  Run(controllers);
}

void LayoutController::Run(std::span<LayoutController* const> controllers) {
  const auto step = [](LayoutController* controller, void (LayoutController::*set)(RectTransform&)) {
    // Each step has a guard of its own, so that an error in one controller does not keep the
    // others from being laid out. A controller whose node has no layout rectangle is skipped.
    if (RectTransform* own = RectTransform::From(&controller->Node())) Guard([&] { (controller->*set)(*own); });
  };
  for (LayoutController* controller : controllers) step(controller, &LayoutController::SetWidths);
  for (LayoutController* controller : controllers | std::views::reverse)
    step(controller, &LayoutController::SetHeights);
}

void LayoutController::OnEnable() { Singleton<UiSystem>().layouts.push_back(this); }

// Has to undo `OnEnable`, or the list would keep a controller that is disabled.
void LayoutController::OnDisable() { std::erase(Singleton<UiSystem>().layouts, this); }

template <class Visitor>
void VerticalLayout::ForEachRow(Visitor visit) const {
  for (Transform* child : Node().Children()) {
    // Inactive children are left out of both measuring and placing, so they take up neither height
    // nor spacing.
    if (RectTransform* row = RectTransform::From(child); row && row->Owner().ActiveSelf()) visit(*row);
  }
}

float VerticalLayout::PreferredWidth() {
  float widest = 0;
  ForEachRow([&](const RectTransform& row) {
    widest = std::max(widest, Preferred(row.Owner(), &LayoutElement::PreferredWidth).value_or(0));
  });
  return padding.x + widest + padding.z;
}

float VerticalLayout::PreferredHeight() {
  float height = 0, gap = 0;
  // The first row gets a gap of 0 and the later ones `spacing`: rows of 20 and 30 with a spacing
  // of 5 make 55. It adds the rows' actual heights, which are final by now because children set
  // theirs first.
  ForEachRow([&](const RectTransform& row) { height += std::exchange(gap, spacing) + row.Size().y; });
  return padding.w + height + padding.y;
}

void VerticalLayout::SetWidths(RectTransform&) {
  ForEachRow([&](RectTransform& row) {
    // Read before the anchors change, and then set again as the size delta. In y both anchors lie
    // at the top, so the delta is the height itself. In x they span the parent, so the delta is
    // what the padding takes off: 10 and 20 make the row 30 narrower.
    const float height = row.Size().y;
    row.SetAnchors({0, 1}, {1, 1});
    row.SetSizeDelta({-padding.x - padding.z, height});
  });
}

void VerticalLayout::SetHeights(RectTransform&) {
  float top = -padding.w;
  ForEachRow([&](RectTransform& row) {
    // Positions count down from the top edge. With a top padding of 10 and a spacing of 5, a first
    // row 20 high has its lower edge at -30, and the next one starts at -35.
    const Vector2 lower_left(padding.x, top - row.Size().y);
    // Moves from the corner to the pivot, which the anchored position refers to. The size delta
    // serves for both axes: with paddings of 10 and 20 and a pivot of 0.5, x is 10 - 30 * 0.5 =
    // -5, the shift of the row's middle from its parent's.
    row.SetAnchoredPosition(lower_left + row.SizeDelta() * row.Pivot());
    top = lower_left.y - spacing;
  });
}

void ContentSizeFitter::SetWidths(RectTransform& own) {
  if (!fitWidth) return;
  if (const auto width = Preferred(Owner(), &LayoutElement::PreferredWidth)) own.SetLength(0, *width);
}

void ContentSizeFitter::SetHeights(RectTransform& own) {
  if (!fitHeight) return;
  // Asked for only now, because the preferred height of a text depends on the width that the first
  // pass has settled.
  if (const auto height = Preferred(Owner(), &LayoutElement::PreferredHeight)) own.SetLength(1, *height);
}

void Describe(TypeBuilder<LayoutController>& type) {
  type.About("The base of what sizes or places layout rectangles before each frame is drawn.")
      .Base<Behaviour>()
      .StaticMethod("Rebuild", LayoutController::Rebuild)
      .Parameters("node")
      .Note("Lays out the node and all below it now, instead of before the frame is drawn.");
}
OSTRADA_REGISTER_ENGINE(LayoutController);

void Describe(TypeBuilder<VerticalLayout>& type) {
  type.About("Stacks its active children from the top down, each as wide as itself and as high as the child wants.")
      .Base<LayoutController>()
      .Field("padding", &VerticalLayout::padding)
      .Note("In canvas units: left, bottom, right and top.")
      .Field("spacing", &VerticalLayout::spacing)
      .Note("Between two children, in canvas units.");
}
OSTRADA_REGISTER_ENGINE(VerticalLayout);

void Describe(TypeBuilder<ContentSizeFitter>& type) {
  type.About("Gives its rectangle the preferred size of the text or layout beside it.")
      .Base<LayoutController>()
      .Field("fitWidth", &ContentSizeFitter::fitWidth)
      .Field("fitHeight", &ContentSizeFitter::fitHeight);
}
OSTRADA_REGISTER_ENGINE(ContentSizeFitter);

}  // namespace ostrada
