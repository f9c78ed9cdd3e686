/*
 * Exercises the UI toolkit from layout to pixels and pointer input. The drawing tests build
 * widgets on a canvas, run a frame, capture the screen and compare the inked box or single pixels.
 * The others drive clicks, drags, wheel turns and time through a simulated game and read the state
 * of the widgets. Changes to a widget show after a frame has run, so a check on layout or pixels
 * follows one. Rectangles are given as left, bottom, width and height, with y growing upwards.
 */
#include <gmock/gmock.h>

#include "platform/input.h"
#include "platform/render/graphics.h"
#include "platform/screen.h"
#include "platform/singleton.h"
#include "platform/ui/text/typeface.h"
#include "support/stage.h"
#include "support/ui_game.h"

namespace ostrada {
namespace {

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0};

/// The box around the pixels that are not black.
PixelRect Inked(const Bitmap& picture) {
  // Starts inside out, so the first inked pixel sets both corners. `max` lies one past the last
  // pixel: a lone pixel at (3, 4) gives min (3, 4), max (4, 5) and a size of 1 by 1. Without ink
  // `max` stays at -1 and the result is the empty box.
  glm::ivec2 min(INT32_MAX), max(-1);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.At(x, y) != Stage::kBlack) min = glm::min(min, {x, y}), max = glm::max(max, {x + 1, y + 1});
    }
  }
  return max.x < 0 ? PixelRect() : PixelRect{min.x, min.y, max.x - min.x, max.y - min.y};
}

class UiDrawing : public testing::Test, public UiGame {
 protected:
  // At 100 by 100 a canvas unit is one pixel, so the tests can compare rectangles with pixels
  // directly.
  UiDrawing() : UiGame({.draw = true}) { Screen::SetResolution(100, 100); }

  Bitmap Draw() {
    RunFrames(1);
    return Screen::Capture();
  }
};

TEST(RectTransform, FollowsItsAnchorsAndIsCopiedWithThem) {
  UiGame game;
  RectTransform& parent = game.AddRectangle({0, 0, 200, 100});
  RectTransform& child = game.AddRectangle({}, parent);
  child.SetAnchors({0.5f, 0}, {1, 1});
  child.SetOffsets({10, 10}, {-10, -20});
  // The parent grows after the child was placed, so the child must follow. Its anchors now lie at
  // x 200 and 400 and y 0 and 200; with the offsets it spans 210 to 390 and 10 to 180, a size of
  // 180 by 170 around (300, 95).
  parent.SetOffsets({0, 0}, {400, 200});
  EXPECT_EQ(child.Size(), Vector2(180, 170));
  EXPECT_EQ(child.Position(), Vector3(300, 95, 0));

  child.SetPosition({310, 95, 0});
  EXPECT_EQ(child.OffsetMin(), Vector2(20, 10));
  const RectTransform& copy = RectTransform::Of(Instantiate(parent.Owner(), game.canvas->Node())->Node().GetChild(0));
  EXPECT_EQ(copy.Size(), child.Size());
  EXPECT_EQ(copy.Position(), child.Position());
  EXPECT_THROW(child.SetPivot({NAN, 0}), Error);
}

TEST_F(UiDrawing, ImagesAreFilledClippedAndLayeredByHierarchyAndSortingOrder) {
  const Ref<Image> bar = Add<Image>({10, 10, 80, 20});
  bar->type = ImageType::Filled;
  // A quarter of the width of 80 is 20, counted from the left. From the top it is a quarter of the
  // height of 20, so 5 pixels that start at y = 25.
  bar->SetFillAmount(0.25f);
  EXPECT_EQ(Inked(Draw()), (PixelRect{10, 10, 20, 20}));
  bar->fillOrigin = FillOrigin::Top;
  EXPECT_EQ(Inked(Draw()), (PixelRect{10, 25, 80, 5}));
  bar->Owner().SetActive(false);

  const Ref<RectMask> mask = Add<RectMask>({40, 40, 20, 20});
  // Positions are relative to the mask: `lower` spans 10 to 90 on the screen and is cut to the
  // mask's 40 to 60. `upper` comes later among the siblings and covers it until it is moved to
  // index 0.
  const Ref<Image> lower = Add<Image>({-30, -30, 80, 80}, mask), upper = Add<Image>({0, 0, 20, 20}, mask);
  lower->color = kRed;
  EXPECT_EQ(Inked(Draw()), (PixelRect{40, 40, 20, 20}));
  EXPECT_EQ(Draw().At(50, 50), Stage::kWhite);
  upper->Node().SetSiblingIndex(0);
  EXPECT_EQ(Draw().At(50, 50), Stage::kRed);

  const Ref<Canvas> other = GameObject::New("Other", kTypeOf<RectTransform>)->AddComponent<Canvas>();
  Add<Image>({0, 0, 100, 100}, other)->color = kGreen;
  EXPECT_EQ(Draw().At(50, 50), Stage::kGreen);
  // Sorting order decides between canvases, so the green one now goes beneath the red image.
  other->sortingOrder = -1;
  EXPECT_EQ(Draw().At(50, 50), Stage::kRed);
}

TEST_F(UiDrawing, ASlicedImageKeepsItsBorder) {
  const Ref<Texture2D> texture = Make<Texture2D>(6, 6);
  texture->filterMode = FilterMode::Point;
  // The left two columns are red. Stretched to 90 pixels, each column is 15 wide and red reaches x
  // = 30; sliced, the border keeps its 2 pixels and x = 2 is already green.
  for (int i = 0; i < 36; ++i) texture->SetPixel(i % 6, i / 6, i % 6 < 2 ? kRed : kGreen);
  const Ref<Image> image = Add<Image>({0, 0, 90, 90});
  image->sprite = Make<Sprite>(texture, Rect{0, 0, 6, 6}, Vector4(2));
  EXPECT_EQ(Draw().At(20, 50), Stage::kRed);
  image->type = ImageType::Sliced;
  EXPECT_EQ(Draw().At(1, 50), Stage::kRed);
  EXPECT_EQ(Draw().At(2, 50), Stage::kGreen);
}

TEST_F(UiDrawing, ACameraCanvasIsScaledAndShowsAndTakesPointersOnlyWhileItsCameraDrawsIt) {
  const Ref<Camera> camera = GameObject::New("Camera")->AddComponent<Camera>();
  camera->backgroundColor = kBlack;
  // An arbitrary pose: the canvas must follow its camera, so the expected pixels do not depend on
  // it.
  camera->Node().SetPositionAndRotation({5, 6, 7}, Euler({10, 70, 0}));
  canvas->renderMode = RenderMode::Camera;
  canvas->worldCamera = camera;
  // The screen is half the reference size, so the image's rectangle is halved to {10, 20, 30, 10}.
  // The local point below is its lower left corner, measured from its centre in unscaled units.
  canvas->Owner().AddComponent<CanvasScaler>()->referenceResolution = {200, 200};
  const Ref<Image> image = Add<Image>({20, 40, 60, 20});
  EXPECT_EQ(Inked(Draw()), (PixelRect{10, 20, 30, 10}));
  EXPECT_LT(glm::distance(*image->Rectangle().ScreenToLocal({10, 20}, camera), Vector2(-30, -10)), 0.01f);
  EXPECT_EQ(EventSystem::Raycast({11, 21}).gameObject.Get(), &image->Owner());

  // The camera now leaves out the layer that the canvas is on, and what is not drawn must not
  // catch pointers either.
  camera->cullingMask = 1 << Layers::kUI;
  EXPECT_TRUE(Inked(Draw()).IsEmpty());
  EXPECT_FALSE(EventSystem::Raycast({11, 21}).gameObject);
}

TEST_F(UiDrawing, TextStandsWhereItIsAlignedAndSurvivesAFullAtlas) {
  const Ref<Text> text = Add<Text>({0, 0, 100, 100});
  text->text = "国";
  text->fontSize = 20;
  for (auto [anchor, middle] : {std::pair{TextAnchor::UpperLeft, Vector2(10, 88)},
                                {TextAnchor::MiddleCenter, {50, 50}},
                                {TextAnchor::LowerRight, {90, 12}}}) {
    text->alignment = anchor;
    const PixelRect ink = Inked(Draw());
    EXPECT_LT(glm::distance(Vector2(ink.x + ink.width / 2, ink.y + ink.height / 2), middle), 3);
    EXPECT_NEAR(ink.width, 17, 2);
  }

  const Bitmap before = Draw();
  // Renders 60 large glyphs through the typeface that the text shares, to crowd its glyph out of
  // the atlas. The next frame must bring the glyph back with the same pixels.
  for (char32_t character = U'一'; character < U'一' + 60; ++character) Singleton<Typeface>().Render(character, 250, 0);
  EXPECT_EQ(Draw().pixels, before.pixels);
  text->Owner().AddComponent<Outline>()->effectColor = kRed;
  // The outline adds one pixel on each side.
  EXPECT_EQ(Inked(Draw()).width, Inked(before).width + 2);
}

TEST_F(UiDrawing, RowsShareDrawCallsWithoutChangingWhatIsOnTop) {
  for (float y = 0; y < 100; y += 20) {
    const Ref<Image> row = Add<Image>({0, y, 100, 20});
    row->color = kRed;
    Add<Text>({0, 0, 100, 18}, row)->text = "HHH";
  }
  Draw();
  // Five rows of an image and a text make ten elements, but the images can share one call and the
  // texts another, since no row overlaps the next.
  EXPECT_EQ(Graphics::LastFrame().draw_calls, 2);
  // A late black image over everything must stay on top: merging it with the earlier images would
  // let the texts show through.
  Add<Image>({0, 0, 100, 100})->color = kBlack;
  EXPECT_TRUE(Inked(Draw()).IsEmpty());
}

TEST(Text, LinesBreakBetweenWordsAndChineseCharactersButNotBeforePunctuation) {
  Game game;
  // Each line is followed by a bar. A width of 0 still takes one character per line, so breaking
  // always advances. The mark "。" may not begin a line and pulls "三" down with it. "\r\n" is one
  // break, and a final newline adds no empty line.
  for (auto [text, ems, expected] : {std::tuple{"one two three", 4.0f, U"one two|three|"},
                                     {"一二三四五", 2.0f, U"一二|三四|五|"},
                                     {"一二三。四", 3.0f, U"一二|三。四|"},
                                     {"一二truck三", 3.0f, U"一二|truck|三|"},
                                     {"a\r\n\nb\n", 9.0f, U"a||b||"},
                                     {"abc", 0.0f, U"a|b|c|"}}) {
    std::u32string lines;
    for (const TextLine& line : BreakLines(text, ems, Singleton<Typeface>())) lines += line.characters + U"|";
    EXPECT_EQ(lines, expected) << text;
  }
}

TEST(Layout, FittedTextsStackInOneFrameAndTheirContainerGrows) {
  UiGame game;
  const Ref<VerticalLayout> column = game.Add<VerticalLayout>({0, 0, 120, 10});
  column->padding = Vector4(10);
  column->spacing = 5;
  column->Owner().AddComponent<ContentSizeFitter>();
  std::vector<Ref<Text>> rows;
  // Padding leaves 100 of the 120 units, room for five characters of size 20. The texts therefore
  // take one and three lines, and the column is 4 lines plus 20 of padding and 5 of spacing.
  for (const char* words : {"一二三四五", "一二三四五六七八九十一"}) {
    const Ref<Text> row = rows.emplace_back(game.Add<Text>({}, column));
    row->text = words;
    row->fontSize = 20;
    row->Owner().AddComponent<ContentSizeFitter>();
  }
  game.RunFrames(1);
  const float line = rows[0]->Rectangle().Size().y;
  EXPECT_NEAR(line, 23.5, 1);
  EXPECT_FLOAT_EQ(rows[1]->Rectangle().Size().y, 3 * line);
  EXPECT_FLOAT_EQ(RectTransform::Of(*column).Size().y, 4 * line + 25);
  // The distance between centres is half of the first row, the spacing and half of the second: 0.5
  // + 1.5 lines, plus 5.
  EXPECT_NEAR(rows[0]->Node().Position().y - rows[1]->Node().Position().y, 2 * line + 5, 0.01);
}

TEST(Pointers, AClickCountsOnceOnEveryPlatformAndOnlyWhenItEndsOnTheButton) {
  for (RuntimePlatform platform : {RuntimePlatform::Android, RuntimePlatform::Desktop}) {
    UiGame game({.platform = platform});
    const Ref<Button> button = game.Add<Button>({100, 100, 100, 100});
    // Covers the button with a child, so each click lands on the child and has to reach the button
    // above it in the hierarchy.
    game.Add<Image>({0, 0, 100, 100}, button);
    int clicks = 0;
    const Subscription count = button->onClick.Subscribe([&] { ++clicks; });
    game.Click({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    game.Drag({150, 150}, {180, 150}, 3);
    EXPECT_EQ(clicks, 2);

    // A press that ends outside, one that begins outside, a disabled button and a covered one must
    // all leave the count at 2.
    game.Drag({150, 150}, {300, 150}, 3);
    game.Drag({300, 150}, {150, 150}, 3);
    button->SetInteractable(false);
    game.Click({150, 150});
    button->SetInteractable(true);
    const Ref<Image> cover = game.Add<Image>({0, 0, 500, 500});
    game.Click({150, 150});
    EXPECT_EQ(clicks, 2);

    cover->raycastTarget = false;
    game.Click({150, 150});
    EXPECT_EQ(clicks, 3);
    game.Click({300, 300});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  }
}

TEST(Pointers, ATemplateWiresItsControlsToMethodsOfItsOwnCopy) {
  UiGame game({.files = {{"Assets/Panel.prefab", R"({"name": "Panel", "components": [{"type": "RectTransform"},
      {"type": "Image"}, {"type": "Toggle", "handlers": [{"target": "#Lamp", "method": "SetActive"}]},
      {"type": "EventTrigger", "triggers": [{"event": "PointerUp", "handlers": [
        {"target": "#Tip:StartViewTip", "method": "HideTips"},
        {"target": "#Tip:Transform", "method": "SetSiblingIndex", "argument": 0}]}]}],
    "children": [{"name": "Lamp", "active": false}, {"name": "Tip", "components": [{"type": "StartViewTip"}]}]})"}}});
  Transform& panel = game.LoadBundle("Assets/Panel.prefab")->Instantiate()->Node();
  panel.SetParent(game.canvas->Node(), false);
  game.SetGlobal("panel", panel);
  game.Lua(
      "panel:GetComponent(Engine.EventTrigger):On(Engine.PointerEventType.PointerDown)"
      ":AddListener(function(event) x = event.pointerCurrentRaycast.worldPosition.x end)");
  // One click has to set off all three: the toggle shows the lamp, the release hides the tip and
  // moves it to index 0, and the script's listener records where the press hit.
  game.Click(panel);
  EXPECT_TRUE(panel.Find("Lamp")->Owner().ActiveSelf());
  EXPECT_FALSE(panel.Find("Tip")->Owner().ActiveSelf());
  EXPECT_EQ(panel.GetChild(0).Name(), "Tip");
  EXPECT_EQ(game.Lua<float>("return x"), Screen::Width() / 2);
}

TEST(ScrollRect, ADragMovesTheContentInsteadOfClickingAndItCoastsAndSpringsBack) {
  UiGame game;
  const Ref<ScrollRect> scroll = game.AddScrollView({0, 0, 200, 400});
  // The content is 2000 tall in a view of 400, so it can travel 1600 units, and it starts with its
  // top in view, at position 1.
  const Ref<Image> content = game.Add<Image>({0, -1600, 200, 2000}, scroll);
  scroll->content = content->Rectangle();
  scroll->horizontal = false;
  const Subscription never = content->Owner().AddComponent<Button>()->onClick.Subscribe([] { ADD_FAILURE(); });
  game.Click({100, 500});  // The content is clipped away there.

  // 200 units upwards out of 1600 moves the position to 0.875. The sideways 50 must have no
  // effect, as horizontal scrolling is off.
  game.Drag({100, 100}, {150, 300}, 10);
  const float released = scroll->NormalizedPosition().y;
  EXPECT_NEAR(released, 1 - 200.0 / 1600, 0.02);
  game.RunSeconds(4);
  EXPECT_LT(scroll->NormalizedPosition().y, released - 0.1);
  EXPECT_EQ(scroll->velocity, Vector2(0));
  EXPECT_EQ(content->Rectangle().OffsetMin().x, 0);

  scroll->SetNormalizedPosition(1, 1);
  // Pulls the content down from its top end, so it goes past 1 and must spring back to exactly 1.
  game.Drag({100, 300}, {100, 100}, 10);
  EXPECT_GT(scroll->NormalizedPosition().y, 1.02);
  game.RunSeconds(1);
  EXPECT_EQ(scroll->NormalizedPosition().y, 1);
  Input::Inject(WheelEvent{{0, -1}});
  game.RunFrames(1);
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1 - scroll->scrollSensitivity / 1600);
}

TEST(Tween, ItEasesCompletesOnceAndEndsWithItsTarget) {
  Game game;
  game.Lua(R"(object, done = Engine.GameObject.New("object"), 0
    Engine.Tween.Run(object, 1, function(t) progress = t end).onComplete = function() done = done + 1 end
    endless = Engine.Tween.RotateTo(object.transform, Engine.Vector3.New(0, 0, -360), 1)
    endless.loops = Engine.Tween.Endless)");
  game.RunSeconds(0.5);
  // Halfway through, the easing has covered 1 - 0.5 * 0.5 = 0.75 of the way.
  EXPECT_NEAR(game.Lua<float>("return progress"), 0.75, 1e-4);
  game.RunSeconds(1);
  EXPECT_TRUE(game.Lua<bool>("return progress == 1 and done == 1"));
  // After 1.5 seconds the endless turn is halfway through its second loop: 0.75 of -360 is -270
  // degrees, which reads as 90.
  EXPECT_NEAR(game.Lua<float>("return object.transform.eulerAngles.z"), 90, 0.1);
  Destroy(GameObject::Find("object"));
  game.RunFrames(2);
  EXPECT_FALSE(game.Lua<bool>("return endless.isActive"));
}

}  // namespace
}  // namespace ostrada
