/*
 * Checks what a Lua table hears from the behaviour components it is bound to: life cycle, frame
 * updates, contacts, clicks, module events and panels. Package supplies small prefabs and Lua
 * modules; the fixture starts a game with them and defines Lua spies that append each call to the
 * global notes. A test runs Lua through Notes, which can step frames and then empties that list,
 * so an expected string holds just what was noted since the last Notes.
 */
#include <gmock/gmock.h>

#include "framework/core/util.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "support/small_package.h"

namespace ostrada {
namespace {

using testing::HasSubstr;

// select("#", ...) counts nil arguments and the table itself too, so a changed argument list
// breaks an expectation: t:GameUpdate(x) on a spy named t gives "t.GameUpdate/2". LIFE, make and
// object are globals because later chunks use them.
constexpr const char* kSpies = R"(
  notes = {}
  function note(text) notes[#notes + 1] = text end
  -- A table that has each of these functions, and notes every call with its number of arguments.
  function spy(name, functions)
    local spy = {__cname = name}
    for key in functions:gmatch("%w+") do
      spy[key] = function(...) note(name .. "." .. key .. "/" .. select("#", ...)) end
    end
    return spy
  end
  LIFE = "Awake Start GameOnEnable GameOnDisable OnGameDestroy OnDestroy OnExit"
  function make(name) return Engine.Object.Instantiate(Engine.Resources.Load(name)) end
  object = Engine.GameObject.New("object"))";

// Positions and names here carry the tests. Crate starts at y = 1 with half a height of 0.1 and
// falls through Gate, a trigger from 0.55 to 0.65, before it meets Floor. Shop has two children
// called Sign and one called this, to show what an injection under such a name leaves in the
// table, and both of its lists hold a null.
GameOptions Package() {
  return SmallPackage({
      {"Assets/Resources/Shop.prefab", R"({"components": [
           {"type": "RectTransform"}, {"type": "Canvas"}, {"type": "UIBehaviour"},
           {"type": "InjectionBehaviour", "Injections": ["#Buy", null, "#Sign", "#Buy/Sign", "#this"]},
           {"type": "TexturesBehaviour", "m_Textures": [{"type": "Sprite"}, null]}],
         "children": [{"name": "Sign"}, {"name": "this"},
           {"name": "Buy", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}], "children": [{"name": "Sign"}]}]})"},
      {"Assets/Resources/Crate.prefab",
       R"({"position": [0, 1, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}]})"},
      {"Assets/Resources/Yard.prefab", R"({"children": [
           {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider"}]},
           {"name": "Gate", "position": [0, 0.6, 0], "components": [{"type": "BoxCollider", "size": [1, 0.1, 1], "isTrigger": true}]}]})"},
      {"Assets/Resources/Horn.prefab",
       R"({"components": [{"type": "GameBindBehaviour", "m_lua_path": "Parts.Horn"}, {"type": "AddLuaBehaviour", "LuaFile": "Bell"}]})"},
      {"Assets/Lua/Parts/Horn.lua", R"(local Horn = spy("horn", "OnAwake OnStart OnEnable OnDisable OnDestroy")
           function Horn.new(component) component.lua_class = {} end return Horn)"},
      {"Assets/Lua/Parts/Mute.lua", R"(return spy("mute", "new OnAwake OnEnable OnDisable OnDestroy"))"},
      {"Bundles/Map/MapPanel.prefab", R"({"layer": "UI", "position": [1, 2, 3]})"},
  });
}

class Behaviours : public testing::Test {
 protected:
  // The spies use Engine, so they load after StartUp. They must exist before a prefab brings in
  // Parts.Horn or Parts.Mute, because those modules call spy while they load.
  Behaviours() {
    EXPECT_TRUE(StartUp(game));
    game.Lua(kSpies);
  }

  /// Runs the source and some frames, and gives what the spies have noted meanwhile.
  std::string Notes(const std::string& source, int frames = 0) {
    game.Lua(source);
    game.RunFrames(frames);
    // A new table replaces notes, so the next call starts empty. Whatever game.Lua makes the spies
    // note in between stays in the list until the next Notes.
    return game.Lua<std::string>("local taken = notes notes = {} return table.concat(taken, ' ')");
  }

  // Press and release are both injected before a frame runs; the three frames of Notes then work
  // them off. The result is empty when no click function is bound.
  std::string ClickInTheMiddle() {
    Input::Inject(MouseMoveEvent{Screen::Size() / 2.0f});
    for (bool down : {true, false}) Input::Inject(KeyEvent{KeyCode::Mouse0, down});
    return Notes("", 3);
  }

  Game game{Package()};
};

TEST_F(Behaviours, ATableHearsOfItsComponentsLifeAndOfItsOwnRelease) {
  // Both components share the sequence below and differ in the name of the function called on
  // destruction.
  for (const auto& [component, destroyed] :
       {std::pair{"GameBehaviour", "OnGameDestroy"}, {"GameUpdateBehaviour", "OnDestroy"}}) {
    game.Lua(fmt::format("bound = object:AddComponent({}) a, b = spy('a', LIFE), spy('b', LIFE)", component));
    // Adding the same table twice gives one Awake. Start comes with the frames, not with
    // AddLuaFunc.
    EXPECT_EQ(Notes("bound:AddLuaFunc(a) bound:AddLuaFunc(a)", 2), "a.Awake/3 a.Start/2");
    game.Lua("assert(a.this == bound and bound:getTable() == a and bound.luaFile == 'a')");
    // GameOnEnable is still called after the script has set it to nil: the functions are taken
    // from the table when it is added, not looked up for each call.
    EXPECT_EQ(Notes("a.GameOnEnable = nil bound.enabled = false bound.enabled = true"),
              "a.GameOnDisable/2 a.GameOnEnable/2");
    // Adding nil releases the table, which hears OnExit at once and then nothing of the disabling.
    EXPECT_EQ(Notes("bound:AddLuaFunc(nil) bound.enabled = false"), "a.OnExit/2");
    // A released table can be added again and gets a new Awake. Adding b releases a first, so
    // a.OnExit comes before b.Awake.
    EXPECT_EQ(Notes("bound:AddLuaFunc(a) bound:AddLuaFunc(b)"), "a.Awake/3 a.OnExit/2 b.Awake/3");
    EXPECT_EQ(Notes("Engine.Object.Destroy(bound)", 1), fmt::format("b.{}/2 b.OnExit/2", destroyed));
  }
  EXPECT_EQ(game.Logged("null == luaTable  "), 2);
}

TEST_F(Behaviours, OnlyAnUpdateBehaviourGetsTheFramesCalls) {
  // With this fixed step a frame makes one fixed update. All three spies are named t, so a second
  // component that forwarded the calls would show up as doubled notes.
  game.Lua(R"(Engine.Time.fixedDeltaTime = 1 / 60
    for _, class in ipairs{GameBehaviour, GameUpdateBehaviour, UIBehaviour} do
      object:AddComponent(class):AddLuaFunc(spy("t", "GameUpdate GameLateUpdate GameFixedUpdate"))
    end)");
  // These frames let the components start, and their notes are thrown away.
  Notes("", 3);
  EXPECT_EQ(Notes("", 1), "t.GameFixedUpdate/2 t.GameUpdate/2 t.GameLateUpdate/2");
}

TEST_F(Behaviours, EachPhysicsBehaviourForwardsItsOwnKindsOfContact) {
  for (const auto& [component, heard] : {std::pair{"GameBehaviour", ""},
                                         {"CollisionBehaviour", "Floor"},
                                         {"TriggerBehaviour", "Gate left"},
                                         {"PhysicBehaviour", "Gate left Floor"}}) {
    game.Lua(fmt::format("yard, crate = make('Yard'), make('Crate') bound = crate:AddComponent({})", component));
    // Sixty frames are enough for the crate to pass the gate and reach the floor. The trigger's
    // exit is noted as "left", without a name, so "Gate left Floor" is enter, exit, then
    // collision.
    EXPECT_EQ(Notes(R"(bound:AddLuaFunc{
        OnCollisionEnter = function(_, _, collision) note(collision.gameObject.name) end,
        OnTriggerEnter = function(_, _, other) note(other.name) end,
        OnTriggerExit = function() note("left") end})",
                    60),
              heard)
        << component;
    // Notes, not Lua, so that anything noted during the destruction is dropped before the next
    // component's turn.
    Notes("Engine.Object.Destroy(yard) Engine.Object.Destroy(crate)", 1);
  }
}

TEST_F(Behaviours, AViewGetsItsInjectionsAndOneCallForOneClick) {
  // The texture is named before AddLuaFunc, since its name becomes the key shop.Coin. The callback
  // runs after Awake and before Start.
  EXPECT_EQ(Notes(R"(view, shop = make("Shop"):GetComponent(UIBehaviour), spy("shop", LIFE)
    view:GetComponent("TexturesBehaviour").m_Textures[1].name = "Coin"
    view:AddLuaFunc(shop, function(_, owner) note(owner.name) end))",
                  2),
            "shop.Awake/3 Shop shop.Start/3");
  // Of the two injected Signs the later one, under Buy, stays in the table, and shop.this is the
  // view although a child is called this. A nil button and an object without a click are passed
  // over without an error.
  game.Lua(
      R"(assert(shop.this == view and shop.Sign.transform.parent.name == "Buy" and shop.Coin and not view:IsTouchedUI())
    function clicked(button) note(button.name) end
    view:AddClick(shop.Buy, clicked) view:AddClick(nil, clicked) view:RemoveClick(object))");
  EXPECT_THAT(game.LuaError("view:AddClick(shop.Buy, error)"), HasSubstr("added already"));
  EXPECT_THAT(game.LuaError("view:AddClick(shop.Sign, error)"), HasSubstr("Sign has no Button"));
  // The refused second AddClick has left the first function in place, so one click gives one note.
  EXPECT_EQ(ClickInTheMiddle(), "Buy");
  game.Lua("view:RemoveClick(shop.Buy)");
  EXPECT_EQ(ClickInTheMiddle(), "");
  game.Lua("view:AddClick(shop.Buy, function() note('again') end)");
  EXPECT_EQ(ClickInTheMiddle(), "again");

  // Only the press is sent: the button must still be held down when IsTouchedUI is asked.
  Input::Inject(KeyEvent{KeyCode::Mouse0, true});
  game.RunFrames(1);
  EXPECT_TRUE(game.Lua<bool>("return view:IsTouchedUI()"));
  Application::SetFocused(false);
  EXPECT_EQ(game.Logged("新手转换_UI_shop"), 1);
}

TEST_F(Behaviours, AModuleGetsEventsOnlyOnceItHasMadeAnInstance) {
  game.Lua("Game.AddMonoBehaviour = function(owner, file) note(owner.name .. '+' .. file) end");
  EXPECT_EQ(Notes("horn = make('Horn')", 1), "horn.OnAwake/2 horn.OnEnable/2 horn.OnStart/2 Horn+Bell");
  // Mute.new sets no lua_class, so the component has no instance. Its other spies therefore stay
  // silent while the object is switched off and on.
  EXPECT_EQ(Notes("bound = horn:GetComponent(GameBindBehaviour) bound:ResetLua('Parts.Mute') horn:SetActive(false) "
                  "horn:SetActive(true)"),
            "mute.new/1");
  // Going back to Horn makes an instance again, but OnAwake and OnEnable are not repeated for it.
  EXPECT_EQ(Notes("bound:ResetLua('Parts.Horn') Engine.Object.Destroy(horn)", 1), "horn.OnDisable/2 horn.OnDestroy/2");
}

TEST_F(Behaviours, APanelIsOpenedOnceUnderTheGuiCameraAndRunsTheModuleOfItsName) {
  game.Lua("panels, MapPanel = Tessaly.LuaHelper.GetPanelManager(), spy('map', 'Awake Start')");
  // Without an object tagged GuiCamera there is no parent for the panel, and CreatePanel raises an
  // error.
  EXPECT_THAT(game.LuaError("panels:CreatePanel('Map')"), HasSubstr("GuiCamera"));
  // The second CreatePanel neither opens another panel nor runs its callback. The prefab's layer
  // UI and its position (1, 2, 3) give way to layer 0 and the parent's place.
  EXPECT_EQ(Notes(R"(object.tag = "GuiCamera"
    for _ = 1, 2 do panels:CreatePanel("Map", function(made) panel = made note(made.name) end) end
    assert(panel.layer == 0 and panel.transform.parent == object.transform and panel.transform.position == Engine.Vector3.zero))",
                  1),
            "map.Awake/1 MapPanel map.Start/0");
  Notes("panels:ClosePanel('Map') panels:ClosePanel('None')", 1);
  EXPECT_EQ(game.Logged("~MapPanel was destroy!"), 1);
}

}  // namespace
}  // namespace ostrada
