/*
 * Puts single widgets on a canvas, feeds them fingers, wheel notches and clicks, and compares
 * scales, fill amounts, colours and ray hits with worked numbers. Pinch lays two fingers around a
 * point, Shows tells whether a point of a rectangle lies under a screen position, and Hits whether
 * a pointer is stopped there. Where a widget does its work in a later frame, the test runs one
 * before it looks.
 */
#include <gmock/gmock.h>

#include "platform/input.h"
#include "platform/screen.h"
#include "support/ui_game.h"
#include "ui/stack/ui_manager.h"
#include "ui/widgets/adapter.h"
#include "ui/widgets/hide_panel.h"
#include "ui/widgets/pinch_zoom.h"
#include "ui/widgets/process_bar.h"
#include "ui/widgets/raycast_masks.h"
#include "ui/widgets/toggle_ex.h"

namespace ostrada {
namespace {

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0};

class Widgets : public testing::Test, public UiGame {
 protected:
  // The fingers lie on a horizontal line, half the distance to each side: {200, 100} with 100 puts
  // them at x 150 and 250. A second call with another distance moves the same two.
  void Pinch(Vector2 middle, float distance) {
    Input::Inject(FingerEvent{0, middle - Vector2(distance / 2, 0), true});
    Finger(middle + Vector2(distance / 2, 0), true, 1);
  }

  static bool Shows(const Component& content, Vector2 local, Vector2 screen) {
    const RectTransform& rectangle = RectTransform::Of(content);
    // Measuring from the rectangle's lower left corner makes the result independent of the pivot,
    // which a zoom may move.
    return glm::distance(*rectangle.ScreenToLocal(screen, nullptr) - rectangle.LocalRect().Min(), local) < 0.01f;
  }
  static bool Hits(Vector2 screen) { return EventSystem::Raycast(screen).gameObject != nullptr; }
};

TEST_F(Widgets, PinchZoomZoomsAboutTheFingersOrTheWheelWithinItsLimits) {
  const Ref<PinchZoom> zoom = Add<PinchZoom>({0, 0, 800, 800}, AddRectangle({0, 0, 400, 400}));
  Pinch({200, 100}, 100);
  Pinch({200, 100}, 400);
  EXPECT_FLOAT_EQ(zoom->Node().LocalScale().x, 1.3f);
  EXPECT_TRUE(Shows(*zoom, {200, 100}, {200, 100}));
  // 100 notches either way run into the limits, 2.5 and 1.2.
  for (auto [notches, scale] : {std::pair{2, 1.4f}, {100, 2.5f}, {-100, 1.2f}}) {
    Input::Inject(WheelEvent{{0, notches}});
    Pinch({200, 100}, 300);
    EXPECT_FLOAT_EQ(zoom->Node().LocalScale().x, scale);
  }

  // A rectangle without a size offers no fraction to take the pivot from, so it has to be the
  // middle.
  RectTransform::Of(*zoom).SetSizeDelta({0, 0});
  Pinch({200, 100}, 400);
  EXPECT_EQ(RectTransform::Of(*zoom).Pivot(), Vector2(0.5f));
}

TEST_F(Widgets, UiPinchZoomStaysUnderTheFingersAlsoWhenTheyLandOnOneSpot) {
  const Ref<UiPinchZoom> zoom = Add<UiPinchZoom>({0, 0, 800, 800});
  // The scale follows the ratio of the distances: from 100 to 200 it doubles from 1.2 to 2.4, and
  // 400 would give 4.8 but stops at 3. A distance of 0, which allows no ratio, gives 1.2.
  for (auto [distance, scale] : {std::pair{0, 1.2f}, {100, 1.2f}, {200, 2.4f}, {400, 3.0f}, {0, 1.2f}}) {
    Pinch({300, 200}, distance);
    EXPECT_FLOAT_EQ(zoom->Node().LocalScale().x, scale) << distance;
    EXPECT_TRUE(Shows(*zoom, {300, 200}, {300, 200})) << distance;
  }
  // Both fingers move by 50, 60 without spreading, and the point that was under them moves along.
  Pinch({350, 260}, 0);
  EXPECT_TRUE(Shows(*zoom, {300, 200}, {350, 260}));
}

TEST_F(Widgets, TheAdapterMatchesTheHeightFromSixteenToNineOn) {
  const Ref<CanvasScaler> scaler = canvas->Owner().AddComponent<CanvasScaler>();
  // 1920 by 1080 is exactly 16:9 and matches the height; 1776 by 1000 is 1.776, just below 1.778,
  // and matches the width.
  for (auto [width, height, match] : {std::tuple{1920, 1080, 1}, {1776, 1000, 0}}) {
    Screen::SetResolution(width, height);
    canvas->Owner().AddComponent<Adapter>();
    RunFrames(1);
    EXPECT_EQ(scaler->matchWidthOrHeight, match);
  }
}

TEST_F(Widgets, TheBarShowsWhatIsGainedAndWhatIsLost) {
  const Ref<ProcessBar> bar = Add<ProcessBar>({});
  bar->bar = Add<Image>({0, 0, 200, 10});
  bar->bar_add = Add<Image>({0, 0, 200, 10});
  bar->append_color = kGreen;
  bar->reduce_color = kRed;
  for (auto [from, to, main, added, color] :
       {std::tuple{0.2f, 0.6f, 0.2f, 0.2f, kGreen}, {0.6f, 0.2f, 0.4f, 0.4f, kRed}, {0.2f, 0.2f, 0.2f, 0.0f, kGreen}}) {
    bar->SetValue(from, to);
    // After 0.1 seconds the change is halfway: the gain of 0.4 shows 0.2 of it beside a main bar
    // that stays at 0.2, and the loss has brought the main bar from 0.6 to 0.4.
    RunSeconds(0.1);
    EXPECT_NEAR(bar->bar->FillAmount(), main, 1e-4);
    EXPECT_NEAR(bar->bar_add->FillAmount(), added, 1e-4);
    // The second strip begins at the smaller value in all three cases: 0.2 of 200 is 40, and its
    // middle at 100 moves to 140.
    EXPECT_NEAR(bar->bar_add->Node().Position().x, 140, 1e-3);
    EXPECT_EQ(bar->bar_add->color, color);
  }
}

TEST_F(Widgets, AToggleRestylesItsLabel) {
  const Ref<ToggleEx> style = Add<Toggle>({0, 0, 100, 100})->Owner().AddComponent<ToggleEx>();
  style->bg = Add<Image>({}, style);
  style->text_name = Add<Text>({0, 0, 100, 100}, style);
  // The outline is not assigned to the style, which has to find it on the label's object.
  const Ref<Outline> outline = style->text_name->Owner().AddComponent<Outline>();
  style->press_color = kRed;
  style->press_outline_color = kGreen;
  RunFrames(1);
  EXPECT_FALSE(style->bg->Owner().ActiveSelf());
  Click(*style);
  EXPECT_TRUE(style->bg->Owner().ActiveSelf());
  EXPECT_EQ(style->text_name->color, kRed);
  EXPECT_EQ(outline->effectColor, kGreen);
}

TEST_F(Widgets, ClickFiltersLetPointersPassOutsideTheirShapes) {
  Add<Image>({200, 0, 100, 100})->Owner().AddComponent<CircleRaycastMask>();
  RunFrames(1);
  // The circle has its centre at 250, 50 and a radius of 50. The first point is 48 away from it;
  // the second is about 57 away, though still inside the square.
  EXPECT_TRUE(Hits({298, 50}));
  EXPECT_FALSE(Hits({290, 90}));

  const Ref<Texture2D> texture = Make<Texture2D>(8, 4);  // Of the sprite, its right half, only one column is opaque.
  for (int y = 0; y < 4; ++y) texture->SetPixel(4, y, kRed);
  const Ref<Image> image = Add<Image>({0, 0, 100, 100});
  image->sprite = Make<Sprite>(texture, Rect{4, 0, 4, 4}, Vector4(1));
  const Ref<IrregularRaycastMask> mask = image->Owner().AddComponent<IrregularRaycastMask>();
  // Each of the sprite's four columns covers 25 units, so the opaque first one ends between 24 and
  // 26.
  EXPECT_TRUE(Hits({24, 50}) && !Hits({26, 50}));
  // Slicing keeps the border of 1 at its own size, so the opaque column shrinks from 25 units to
  // about 1.
  image->type = ImageType::Sliced;
  EXPECT_TRUE(Hits({0.5f, 50}) && !Hits({2, 50}));

  texture->MakeUnreadable();
  // Without readable pixels the mask lets pointers through at first. By the next frame it has
  // logged once and removed itself, and the whole rectangle stops them.
  EXPECT_FALSE(Hits({0.5f, 50}));
  RunFrames(1);
  EXPECT_EQ(Logged("Mask texture not readable"), 1);
  EXPECT_TRUE(!mask && Hits({50, 50}));
}

TEST_F(Widgets, TheUiComesBackAfterTwentySecondsOrWhenItsHiderIsDestroyed) {
  const Ref<HidePanel> panel = Add<HidePanel>({});
  panel->hideBtn = Add<Button>({}, panel);
  const GameObject& camera = UIManager::Instance()->UICamera()->Owner();
  panel->HideListener();
  // 19.9 and 0.2 seconds fall on either side of the limit of 20.
  RunSeconds(19.9);
  EXPECT_FALSE(camera.ActiveSelf() || panel->hideBtn->Owner().ActiveSelf());
  RunSeconds(0.2);
  EXPECT_TRUE(camera.ActiveSelf() && panel->hideBtn->Owner().ActiveSelf());

  panel->HideListener();
  // The hider goes while the UI is hidden, and its countdown with it, so its end has to bring the
  // camera back.
  Destroy(panel->Owner());
  RunFrames(1);
  EXPECT_TRUE(camera.ActiveSelf());
}

}  // namespace
}  // namespace ostrada
