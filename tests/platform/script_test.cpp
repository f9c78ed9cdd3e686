/*
 * Drives a game's Lua state with short scripts and checks what crosses between C++ and Lua. A few
 * sample types are described and registered, and the fixture publishes one `Lorry` component as
 * the global `lorry`, so scripts and C++ assertions look at the same object. Tests run a script
 * and read the native fields, or change a field natively and ask a script what it sees. `LuaError`
 * gives the message of a script that fails directly, while `TakeUncaught` gives the errors raised
 * in listeners and routines, which reach no caller.
 */
#include "platform/script.h"

#include <gmock/gmock.h>

#include "platform/describe.h"
#include "script_host/lua_manager.h"
#include "support/game.h"

namespace ostrada {

enum class Gear { Low = 1, High = 2 };

// The virtual destructor makes the type polymorphic, so the class of the object behind a
// `shared_ptr<Cargo>` can be told at run time. A script must see the lorry's cargo as a `Crate`,
// though the field is declared as `Cargo`.
struct Cargo {
  virtual ~Cargo() = default;
  int weight = 1;
};

struct Crate : Cargo {};

struct Lorry : Behaviour {
  // A coroutine that waits one frame per count and then drops the cargo. With 0 or a negative
  // count the loop is skipped and the cargo goes without a wait.
  Routine Unload(int frames) {
    for (; frames > 0; --frames) co_await NextFrame();
    cargo = nullptr;
  }

  Gear gear = Gear::Low;
  // Scripts see this as a decimal string, since a double cannot hold every 64-bit integer.
  std::int64_t odometer = 0;
  std::vector<Vector3> route;
  std::shared_ptr<Cargo> cargo = std::make_shared<Crate>();
  std::function<int(int)> toll;
  Event<int> honked;
};

void Describe(TypeBuilder<Gear>& type) { type.Constant("Low", Gear::Low).Constant("High", Gear::High); }
OSTRADA_REGISTER(Gear);

void Describe(TypeBuilder<Cargo>& type) { type.Field("weight", &Cargo::weight); }
OSTRADA_REGISTER(Cargo);

void Describe(TypeBuilder<Crate>& type) { type.Base<Cargo>(); }
OSTRADA_REGISTER(Crate);

// Each `Load` overload returns a different word, so a script's result tells which one was chosen.
// `Count` returns a tuple, which a script receives as two results.
void Describe(TypeBuilder<Lorry>& type) {
  type.Base<Behaviour>()
      .Field("gear", &Lorry::gear)
      .Field("odometer", &Lorry::odometer)
      .Field("route", &Lorry::route)
      .Property("cargo", &Lorry::cargo)
      .Property("toll", &Lorry::toll)
      .ReadOnly("honked", &Lorry::honked)
      .Method("Unload", &Lorry::Unload)
      .Method("Pay", [](Lorry& self, int distance) { return self.toll(distance); })
      .Parameters("distance")
      .Method("Load", [](Lorry&, int) { return "whole"; })
      .Method("Load", [](Lorry&, float) { return "fraction"; })
      .Method(
          "Load", [](Lorry&, const std::string&, bool twice) { return twice ? "text twice" : "text"; }, Defaults(false))
      .Method("Load", [](Lorry&, const Bytes&) { return "bytes"; })
      .Method("Load", [](Lorry&, Transform&) { return "node"; })
      .Method("Count", [](Lorry&, int first, const Arguments& rest) { return std::tuple(first, rest.size()); });
}
OSTRADA_REGISTER(Lorry);

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class Scripts : public testing::Test {
 protected:
  Scripts() { game.SetGlobal("lorry", lorry); }

  // Members are built in this order, so the game exists before the lorry's object is made in it,
  // and it outlives the reference.
  Game game;
  Ref<Lorry> lorry = GameObject::New("lorry")->AddComponent<Lorry>();
};

TEST_F(Scripts, TheEngineModuleHoldsTheFunctionsAndEventsThatItsListNames) {
  std::vector<std::string> listed;
  for (const EngineMember& member : EngineMembers()) listed.emplace_back(member.name);
  const auto found = game.Lua<std::vector<std::string>>(R"(
    local names = {}
    for name, value in pairs(Engine) do
      if type(value) == 'function' or (type(value) == 'userdata' and value.AddListener) then names[#names + 1] = name end
    end
    table.sort(names)
    return names)");
  // `pairs` walks a table in no fixed order, so both lists are sorted before they are compared.
  std::ranges::sort(listed);
  EXPECT_EQ(found, listed);
}

TEST_F(Scripts, ValuesCrossInBothDirections) {
  // The route's points are (1, 0, 2) and (0, -2, 0), and their sum is the (1, -2, 2) asserted
  // below. Writing `position.x` changes a copy, so the node must stay there. `Count` must report 3
  // further arguments: the nil in front counts too.
  game.Lua(R"(
    lorry.gear = require("Gear").High
    lorry.odometer = "9007199254740993"
    lorry.route = {Engine.Vector3.New(1, 0, 2), -Engine.Vector3.up * 2}
    lorry.transform.position = lorry.route[1] + lorry.route[2]
    assert(lorry.gear == Gear.IntToEnum(2) and lorry.odometer == "9007199254740993" and #lorry.route == 2)
    assert(lorry.transform.position == Engine.Vector3.New(1, -2, 2))
    assert(tostring(lorry) == 'lorry (Lorry)' and tostring(lorry.route[1]) == '(1.00, 0.00, 2.00)')
    lorry.transform.position.x = 99 -- a copy
    local first, rest = lorry:Count(7, nil, {}, "x")
    assert(first == 7 and rest == 3))");
  EXPECT_EQ(lorry->gear, Gear::High);
  // This is 2^53 + 1, the first positive integer that a double cannot hold; passing through a Lua
  // number would have made it 9007199254740992.
  EXPECT_EQ(lorry->odometer, 9007199254740993);
  EXPECT_EQ(lorry->Node().Position(), Vector3(1, -2, 2));
}

TEST_F(Scripts, ACallTakesTheOverloadThatItsArgumentsFit) {
  // A whole number takes the int overload only while it fits: 2^40 is past 2147483647 and falls to
  // the float one. The string '2' stays text although it reads as a number, and a second argument
  // replaces the default of `twice`.
  for (const auto& [arguments, chosen] : {std::pair{"2", "whole"},
                                          {"2.5", "fraction"},
                                          {"2^40", "fraction"},
                                          {"'2'", "text"},
                                          {"'2', true", "text twice"},
                                          {"Engine.Bytes.New('2')", "bytes"},
                                          {"lorry.transform", "node"}}) {
    EXPECT_EQ(game.Lua<std::string>(fmt::format("return lorry:Load({})", arguments)), chosen);
  }
}

TEST_F(Scripts, OneNativeObjectIsOneScriptValueOfItsOwnClass) {
  // `rawget` skips metamethods, so the first line shows that the global `Crate` is not there
  // before it is used. Userdata keys are matched by identity, so the `seen` lookups succeed only
  // if each route to the object gives the very same script value.
  game.Lua(R"(
    assert(rawget(_G, "Crate") == nil)
    local seen = {[lorry] = true, [lorry.cargo] = true}
    assert(seen[lorry.gameObject:GetComponent(Lorry)] and seen[lorry:GetComponent("Engine.Behaviour")] and seen[lorry.cargo])
    assert(Crate and tostring(lorry.cargo) == "Crate" and require("Crate") == Crate)
    kept = lorry.cargo
    kept.weight = 5)");
  // The exchanged pointer is a temporary that dies with this statement. From here the script's
  // `kept` alone owns the crate, so `lock()` still finds it, and collecting `kept` must free it.
  const std::weak_ptr<Cargo> cargo = std::exchange(lorry->cargo, nullptr);
  EXPECT_EQ(cargo.lock()->weight, 5);
  game.Lua("kept = nil collectgarbage()");
  EXPECT_TRUE(cargo.expired());
}

TEST_F(Scripts, WhatDoesNotFitIsAScriptErrorThatSaysWhy) {
  game.Lua("gone = Engine.GameObject.New('gone') gone_node = gone.transform Engine.Object.Destroy(gone)");
  // A frame passes so that the destruction has taken effect, while the globals `gone` and
  // `gone_node` still refer to the dead objects.
  game.RunFrames(1);
  EXPECT_FALSE(game.Lua<bool>("return Engine.IsAlive(gone) or Engine.IsAlive(nil) or not Engine.IsAlive(lorry)"));

  // Each script runs in the same game, so what one assigns stays for the next. 2^31 is one more
  // than the largest int, and 0/0 is not a number. The `toll` that calls `Pay` again recurses
  // without end and must surface as a script error instead of a crash.
  for (const auto& [source, complaint] : std::vector<std::pair<std::string, std::string>>{
           {"Tessaly.Util.md5(5)",
            "test:1: invalid arguments to method: Tessaly.Util.md5 (argument 1 (text) must be a string, not the number "
            "5)"},
           {"Tessaly.Util.md5()", "not nil"},
           {"Tessaly.Util.md5('a', 'b')", "at most 1"},
           {"lorry.Pay(1)", "called with a colon"},
           {"lorry.Pay(lorry.transform, 1)", "not on an Engine.Transform"},
           {"lorry.Pay(io.stdout, 1)", "not on a userdata"},
           {"lorry:Pay(2^31)", "must be an integer from -2147483648 to 2147483647, not the number"},
           {"lorry:Pay(0/0)", "must be an integer from -2147483648 to 2147483647, not the number"},
           {"lorry:Pay('far')", "Lorry.Pay (argument 1 (distance) must be an integer, not a string)"},
           {"KV.AssetBundles.AssetBundleManager.EnumInitState.IntToEnum('x')",
            "method: KV.AssetBundles.AssetBundleManager.EnumInitState.IntToEnum (argument 1 (number) must be a "
            "KV.AssetBundles.AssetBundleManager.EnumInitState, not a string)"},
           {"lorry:Load({})", "invalid arguments to method: Lorry.Load"},
           {"lorry:Load(gone_node)", "not a destroyed Engine.Transform"},
           {"gone:SetActive(true)", "GameObject has been destroyed"},
           {"return gone.name", "a destroyed Engine.GameObject"},
           {"lorry.route = {1}", "route must be a list"},
           {"lorry.gear = 1.5", "must be a Gear, not the number 1.5"},
           {"lorry.speed = 1", "Lorry has no field speed"},
           {"lorry.transform = nil", "can only be read"},
           {"lorry.gameObject:AddComponent(Engine.Vector3)", "not a component"},
           {"lorry.transform:GetChild(0)", "has 0 children"},
           {"getmetatable(lorry).__gc(lorry)", "attempt to call"},
           {"lorry.toll = function() return 'free' end lorry:Pay(1)", "must return an integer, not a string"},
           {"lorry.toll = function(n) return lorry:Pay(n) end lorry:Pay(1)", "stack"},
           {"Engine.Wait(1)", "inside a routine"},
           {"Engine.Wait('soon')", "invalid arguments to Engine.Wait (argument 1 (seconds) must be a number"},
           {"Engine.StopRoutine(1)", "invalid arguments to Engine.StopRoutine (argument 1 (handle) must be"},
       }) {
    EXPECT_THAT(game.LuaError(source), HasSubstr(complaint)) << source;
  }
}

TEST_F(Scripts, DelegatesCrossInBothDirections) {
  // The second argument is bound as `self`, so the native call passes the distance alone: 3 * 5 =
  // 15.
  game.Lua("lorry.toll = System.Action(function(self, distance) return self.rate * distance end, {rate = 3})");
  EXPECT_EQ(lorry->toll(5), 15);
  lorry->toll = [](int distance) { return distance + 1; };
  EXPECT_EQ(game.Lua<int>("return lorry.toll(5)"), 6);
  EXPECT_THAT(game.LuaError("lorry.toll('far')"), HasSubstr("invalid arguments"));
}

TEST_F(Scripts, AListenersErrorCarriesItsTracebackAndSparesTheOthers) {
  game.Lua(R"(heard = 0
    local function fail() error("flat tyre") end
    local function once(times) heard = heard + times lorry.honked:RemoveListener(once) end
    lorry.honked:AddListener(function() fail() end)
    lorry.honked:AddListener(once))");
  lorry->honked.Raise(2);
  EXPECT_THAT(game.TakeUncaught(), ElementsAre(AllOf(HasSubstr("test:2: flat tyre"), HasSubstr("stack traceback:"),
                                                     HasSubstr("in function 'fail'"))));
  // The failing listener is still subscribed and raises again, but `once` is gone, so `heard`
  // stays at 2.
  lorry->honked.Raise(2);
  game.TakeUncaught();
  EXPECT_EQ(game.Lua<int>("return heard"), 2);
}

TEST_F(Scripts, RoutinesWaitForFramesAndSecondsAndCanBeStopped) {
  // The first routine runs up to its first wait at once and notes frame 0, then frame 1 after the
  // bare wait. Half a second is 30 frames at 60 a second, which gives 31. The second routine is
  // stopped during its wait and notes nothing.
  game.Lua(R"(frames = {}
    local function note() frames[#frames + 1] = Engine.Time.frameCount end
    Engine.StartRoutine(function(seconds) note() Engine.Wait() note() Engine.Wait(seconds) note() error("late") end, 0.5)
    Engine.StopRoutine(Engine.StartRoutine(function() Engine.Wait() note() end))
    unloading = lorry:Unload(3)
    lorry:StartRoutine(unloading))");
  // Two frames are fewer than the three that `Unload` waits for, so the cargo must still be there.
  game.RunFrames(2);
  EXPECT_TRUE(lorry->cargo);
  game.RunSeconds(1);
  EXPECT_FALSE(lorry->cargo);
  EXPECT_THAT(game.Lua<std::vector<int>>("return frames"), ElementsAre(0, 1, 31));
  EXPECT_THAT(game.TakeUncaught(), ElementsAre(AllOf(HasSubstr("test:3: late"), HasSubstr("stack traceback:"))));
  EXPECT_THAT(game.LuaError("Engine.StartRoutine(unloading)"), HasSubstr("started already"));
}

TEST_F(Scripts, AScriptThatClosesItsStateRunsToItsEndAndThenReferencesDoNothing) {
  const std::size_t references = game.Scripts().ReferenceCount();
  // The returned function is a temporary and releases its reference at the end of the statement,
  // so the count must be back where it was.
  game.Lua<ScriptFunction>("return print");
  EXPECT_EQ(game.Scripts().ReferenceCount(), references);

  const auto table = game.Lua<ScriptTable>("lorry.toll = function() return 1 end return {}");
  // The state is closed from within a running script, yet the script's last line still has to
  // work: `Pay(0)` calls the scripted toll and stores its 1.
  game.Lua(R"(Engine.StartRoutine(function() while true do Engine.Wait() end end)
    Tessaly.LuaManager.Instance:Close()
    lorry.odometer = lorry:Pay(0))");
  EXPECT_EQ(lorry->odometer, 1);
  // With the state closed, the scripted toll gives the default 0 instead of 1.
  EXPECT_EQ(lorry->toll(0), 0);
  EXPECT_FALSE(table);
  // Nothing is checked from here on: writing to the dead table, calling a function by name and
  // running frames with a routine left over just have to return.
  table.Set("key", 1);
  LuaManager::Instance()->CallFunction("print");
  game.RunFrames(2);
}

}  // namespace
}  // namespace ostrada
