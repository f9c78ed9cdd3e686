/*
 * Exercises refitting, painting and colour picking, mostly through Lua. The Refit fixture builds a
 * truck from a prefab held in memory and leaves it, its RefitBehaviour and two parts in Lua
 * globals; After runs a script on them and returns what then hangs on a mount. The picker tests
 * put a ColorBoard on a canvas, press and drag the pointer at screen positions, and compare the
 * colour that reaches a Lua callback with the expected one and with the pixel drawn there.
 */
#include <gmock/gmock.h>

#include "driving/refit/color_board.h"
#include "driving/refit/spray_lacquer.h"
#include "driving/vehicle/car_param.h"
#include "platform/assets.h"
#include "platform/screen.h"
#include "support/stage.h"
#include "support/ui_game.h"

namespace ostrada {
namespace {

using testing::HasSubstr;

// The prefab names mounts in two ways. Bumper, dashboard, steering wheel and wheels are given as
// the Old child, whose parent is the mount; plate, strap and sticker point are given as the mount
// itself, which starts empty.
class Refit : public testing::Test, public Game {
 protected:
  Refit()
      : Game({.files = {{"Assets/Resources/Steel.prefab", R"({"name": "Steel"})"},
                        {"Assets/Resources/Chrome.prefab", R"({"name": "Chrome"})"},
                        {"Assets/Resources/Truck.prefab", R"({"components": [
        {"type": "RefitBehaviour"}, {"type": "RefitPosition", "tags_position": "#StickerPoint"},
        {"type": "CarParam", "dumper": "#Bumper/Old", "dashBoard": "#DashBoard/Old", "SteerWheel": "#Steer/Old",
         "CarNumbers": ["#Plate"], "strap": "#Strap", "stickerpoint": ["#StickerPoint"],
         "wheels": [{"wheel": "#Left/Old"}, {"wheel": "#Right/Old"}]}],
      "children": [{"name": "Plate"}, {"name": "Strap"}, {"name": "StickerPoint"},
        {"name": "Bumper", "children": [{"name": "Old"}]}, {"name": "DashBoard", "children": [{"name": "Old"}]},
        {"name": "Steer", "children": [{"name": "Old"}]},
        {"name": "Left", "children": [{"name": "Old"}]}, {"name": "Right", "children": [{"name": "Old"}]}]})"}}}) {
    SetGlobal("truck", truck);
    Lua("refit = truck:GetComponent(RefitBehaviour) "
        "steel, chrome = Engine.Resources.Load('Steel'), Engine.Resources.Load('Chrome')");
  }

  /// What hangs on the mount after the script has run; null for nothing.
  Ref<Transform> After(const std::string& script, const std::string& mount) {
    Lua(script);
    // Gives the old part a frame to go, so that the last child is the one that the script left
    // there.
    RunFrames(1);
    const Transform& node = *truck->Node().Find(mount);
    return node.ChildCount() > 0 ? node.Children().back() : nullptr;
  }

  Ref<GameObject> truck = Instantiate(*Resources::Load<GameObject>("Truck"));
};

TEST_F(Refit, APartIsMountedOnceForEachChangeButAStrapEveryTime) {
  for (const std::string part : {"Plate", "Bumper", "DashBoard", "Steer", "StickerPoint", "Strap"}) {
    const Ref<Transform> first = After("refit." + part + " = nil refit." + part + " = steel", part);
    EXPECT_THAT(first->Name(), HasSubstr("Steel")) << part;
    // Assigning the same asset again must leave the very same object in place; for a strap a new
    // one must appear.
    EXPECT_EQ(After("refit." + part + " = steel", part) == first, part != "Strap") << part;
    EXPECT_THAT(After("refit." + part + " = chrome", part)->Name(), HasSubstr("Chrome")) << part;
  }
}

TEST_F(Refit, ARemovedPartCanBeMountedAgain) {
  for (const std::string part : {"Plate", "Strap", "StickerPoint"}) {
    EXPECT_FALSE(After("refit." + part + " = steel refit:Remove" + part + "()", part)) << part;
    // For the plate and the sticker point this works only if the removal also forgot the asset:
    // otherwise steel would count as no change and the mount would stay empty.
    EXPECT_TRUE(After("refit." + part + " = steel", part)) << part;
  }
}

TEST_F(Refit, AWheelGoesOnOneHubOrOnAll) {
  // Index -1 puts steel on both hubs, then index 1 replaces the second one only, so Left keeps
  // steel and Right gets chrome.
  EXPECT_THAT(After("refit:SetupWheel(steel, -1) refit:SetupWheel(chrome, 1)", "Left")->Name(), HasSubstr("Steel"));
  EXPECT_THAT(After("", "Right")->Name(), HasSubstr("Chrome"));
  EXPECT_EQ(Lua<std::string>("return truck:GetComponent(RefitPosition).tags_position.name"), "StickerPoint");
}

TEST(Paint, ColoursEveryMaterialOfOneVehicleAndNoOtherVehicle) {
  Stage stage;
  const Ref<Material> primer = Stage::SampleMaterial("Unlit");
  const Ref<MeshRenderer> cab = Stage::AddSquare({0, 0, 32, 64}, primer);
  // Both slots hold the very material that the neighbour uses, so a colour written into the shared
  // material would turn the neighbour red as well.
  cab->SetSharedMaterials({primer, primer});
  Stage::AddSquare({32, 0, 32, 64}, primer);
  stage.SetGlobal("cab", cab);
  stage.Lua(R"(
    cab.gameObject:AddComponent(SprayLacquer).renderers = {cab}
    cab.gameObject:AddComponent(RefitBehaviour).Color = Engine.Color.New(1, 0, 0, 1))");
  const Bitmap picture = stage.Draw();
  EXPECT_EQ(picture.At(16, 32), Stage::kRed);
  EXPECT_EQ(picture.At(48, 32), Stage::kWhite);

  stage.Lua("bare = Engine.GameObject.New('Bare'):AddComponent(RefitBehaviour)");
  EXPECT_THAT(stage.LuaError("bare.Color = Engine.Color.New(1, 0, 0, 1)"), HasSubstr("has no SprayLacquer"));
  EXPECT_THAT(stage.LuaError("bare:RemovePlate()"), HasSubstr("has no CarParam"));
}

// The square's lower edge and the bar's foot lie at the height of the canvas's middle: 192 is half
// of 384, and 225 half of 450. Press and drag lead to the same handler, so a pick follows the
// pointer from the first touch.
constexpr const char* kPaintView = R"({"children": [
  {"name": "Eye", "position": [5, 7, -3], "components": [{"type": "Camera"}]},
  {"name": "Paint", "components": [
     {"type": "RectTransform"}, {"type": "CanvasScaler"}, {"type": "Canvas", "worldCamera": "#Eye"},
     {"type": "UIRoot", "m_ui_camera": "#Eye"},
     {"type": "ColorBoard", "zone_image": "#Square", "height_image": "#Bar"}],
   "children": [
     {"name": "Square", "components": [
       {"type": "RectTransform", "sizeDelta": [384, 384], "anchoredPosition": [192, 192]}, {"type": "RawImage"},
       {"type": "EventTrigger", "triggers": [
         {"event": "PointerDown", "handlers": [{"target": "#Paint:ColorBoard", "method": "pointerEventData"}]},
         {"event": "Drag", "handlers": [{"target": "#Paint:ColorBoard", "method": "pointerEventData"}]}]}]},
     {"name": "Bar", "components": [
       {"type": "RectTransform", "sizeDelta": [60, 450], "anchoredPosition": [-90, 225]}, {"type": "RawImage"},
       {"type": "EventTrigger", "triggers": [
         {"event": "PointerDown", "handlers": [{"target": "#Paint:ColorBoard", "method": "HpointerEventData"}]},
         {"event": "Drag", "handlers": [{"target": "#Paint:ColorBoard", "method": "HpointerEventData"}]}]}]}]}]})";

/// The screen is two thirds of the canvas's reference resolution.
class ColorPicker : public testing::TestWithParam<RenderMode>, public UiGame {
 protected:
  ColorPicker() : UiGame({.files = {{"Assets/Resources/Paint.prefab", kPaintView}}, .draw = true}) {
    Screen::SetResolution(1280, 720);
    board = Instantiate(*Resources::Load<GameObject>("Paint"))->GetComponentInChildren<ColorBoard>();
    board->GetComponent<Canvas>()->renderMode = GetParam();
    SetGlobal("board", board);
    Lua("picks = 0 listener = ColorBoard.ColorBoardCallBack(function(color) picks, picked = picks + 1, color end) "
        "board.call:AddListener(listener) board:UpdateColorAtlas()");
    RunFrames(1);
  }

  // On the screen, the square is 256 pixels from the middle up and to the right, and the bar 300 high.
  static Vector2 InSquare(int column, int row) { return {640 + 4 * column + 2, 360 + 4 * row + 2}; }
  static Vector2 OnBar(float place) { return {580, 360 + 300 * place}; }

  Color32 Picked() { return Color32::From(Lua<Color>("return picked")); }

  Ref<ColorBoard> board;
};

TEST_P(ColorPicker, PicksTheColourThatIsDrawnUnderThePointer) {
  struct Case {
    float hue;
    int column, row;
    Color32 color;
  };
  // Saturation is column / 64 and brightness row / 64. Hue 1/3 at column 48, row 56 gives 0.75 and
  // 0.875: green is 0.875 * 255 = 223, and red and blue are a quarter of that, 56.
  for (const auto& [hue, column, row, color] :
       {Case{0, 32, 32, {128, 64, 64}}, Case{1 / 3.0f, 48, 56, {56, 223, 56}}, Case{0.5f, 63, 16, {1, 64, 64}},
        Case{2 / 3.0f, 0, 63, {251, 251, 251}}, Case{0.75f, 56, 48, {108, 24, 191}}}) {
    const int picks = Lua<int>("return picks");
    // Hue 0 lies right on the bar's lower edge; the nudge puts the press inside and shifts the hue
    // by only 0.00003.
    Click(OnBar(hue) + Vector2(0, 0.01f));
    EXPECT_NEAR(board->color_value, hue, 1e-3);
    // Choosing a hue changes the square but does not yet count as a pick.
    EXPECT_EQ(Lua<int>("return picks"), picks);
    Click(InSquare(column, row));
    EXPECT_EQ(Picked(), color) << hue;
    EXPECT_EQ(Color32::From(board->cur_select_color), color);
    const glm::ivec2 pixel = InSquare(column, row);
    EXPECT_LT(glm::distance(Screen::Capture().At(pixel.x, pixel.y).ToColor().AsVector(), color.ToColor().AsVector()),
              0.02);
  }
  const Color32 middle_of_bar = Screen::Capture().At(580, 510);
  EXPECT_TRUE(middle_of_bar.r == 0 && middle_of_bar.g > 245 && middle_of_bar.b > 245);
}

TEST_P(ColorPicker, ADragBeyondTheEdgesPicksTheLastPixelAndTheBarsTopIsRedAgain) {
  Drag(OnBar(0.5f), OnBar(1.1f), 4);
  EXPECT_EQ(board->color_value, 1);
  Drag(InSquare(10, 10), InSquare(80, 80), 4);
  // The pointer ends at cell 80 but counts as being in 63, the last one: 63 / 64 * 255 = 251, and
  // 1/64 of that is 4. Hue 1 is red like hue 0.
  EXPECT_EQ(Picked(), Color32({251, 4, 4}));

  Lua("board.color_value = -4 / 3 board:UpdateColorAtlas() board.call:RemoveListener(listener) picks = 0");
  Click(InSquare(63, 63));
  EXPECT_EQ(Color32::From(board->cur_select_color), Color32({4, 251, 4}));
  EXPECT_EQ(Lua<int>("return picks"), 0);
  EXPECT_NE(LuaError("board:pointerEventData(board)"), "");
  Lua("board.color_value = math.huge board:UpdateColorAtlas()");
}

TEST_P(ColorPicker, ConvertsAScreenPointThroughTheRootsCamera) {
  // An overlay canvas is drawn without a camera, so the conversion must also work when the root
  // has none.
  if (GetParam() == RenderMode::Overlay) Lua("UIRoot.Instance.m_ui_camera = nil");
  const Vector2 local = Lua<Vector2>("return board:ScreenPointToLocalPointInRectangle(Engine.Vector2.New(740, 160))");
  // The point is 100 pixels right of the middle of the screen and 200 below it, and one pixel is
  // 1.5 canvas units.
  EXPECT_LT(glm::distance(local, {150, -300}), 0.1);
}

INSTANTIATE_TEST_SUITE_P(OnEachKindOfCanvas, ColorPicker, testing::Values(RenderMode::Overlay, RenderMode::Camera));

}  // namespace
}  // namespace ostrada
