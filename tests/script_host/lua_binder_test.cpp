/*
 * Checks the binding of C++ types to Lua from the script's side: which classes a module holds,
 * when a preloaded type becomes a global, and how delegate constructors bind an argument. The last
 * test walks the TypeInfo registry, turns each scripted member into Lua source with ScriptPath,
 * and calls it with unsuitable values. Its Lua helpers catch script errors with pcall, so what it
 * looks for is a program that ends or a method that runs on a foreign object.
 */
#include <set>

#include <gmock/gmock.h>

#include "platform/members.h"
#include "platform/type_info.h"
#include "support/game.h"

namespace ostrada {
namespace {

// classes_in relies on getmetatable giving the __metatable field when there is one: a string marks
// a class, while a plain nested table has no such string and is not counted.
TEST(LuaBinder, EachModuleHoldsItsClasses) {
  Game game;
  // A class table hides its metatable behind the class's name.
  game.Lua(R"(function classes_in(module)
    local count = 0
    for _, entry in pairs(module) do
      if type(entry) == "table" and type(getmetatable(entry)) == "string" then count = count + 1 end
    end
    return count
  end)");
  // The counts are exact, so a class that is added to or dropped from a module needs its number
  // changed here.
  for (const auto& [module, count] : {std::pair{"_G", 66},
                                      {"qn", 5},
                                      {"Tessaly", 13},
                                      {"KV.AssetBundles", 2},
                                      {"QuadTreeDataBehaviour", 1},
                                      {"MultLanguage", 2},
                                      {"LanguageManager", 1},
                                      {"CarDamage", 1},
                                      {"AnimEvents", 1},
                                      {"UIView", 5},
                                      {"VELK", 3},
                                      {"Data", 1}}) {
    EXPECT_EQ(game.Lua<int>(fmt::format("return classes_in({})", module)), count) << module;
  }
  // Instance must give an equal object at both reads, and GameBehaviour, a component, has no New.
  // The members of EnumDamage compare equal to plain numbers.
  game.Lua(R"(assert(Tessaly.Util.New() and GameBehaviour.New == nil and QNAdMgr.Instance == QNAdMgr.Instance)
    assert(RewardState.IntToEnum(2) == RewardState.Closed and CarDamage.EnumDamage.SevereR == 9))");
}

TEST(LuaBinder, APreloadedTypeIsNoGlobalUntilItIsRequired) {
  Game game;
  // The global is looked up before require and again after it: nil at first, then the very table
  // that require returned. A second require gives that table too.
  for (const char* name : {"BrakeZone", "InjectionBehaviour", "TestSceneObject"}) {
    game.Lua(fmt::format(
        "assert({0} == nil) local class = require '{0}' assert({0} == class and require '{0}' == class)", name));
  }
  game.Lua("assert(require 'Engine.Rigidbody' == Engine.Rigidbody)");
}

TEST(DelegateFactory, EveryConstructorBindsAFirstArgument) {
  Game game;
  for (const char* path :
       {"Tessaly.LuaManager.LuaDelegateLoaded", "KV.AssetBundles.AssetBundleManager.LoadProgressHandler",
        "KV.AssetBundles.AssetBundleManager.LoadAssetCompleteHandler",
        "KV.AssetBundles.AssetBundleInfo.OnUnloadedHandler", "QuadTreeDataBehaviour.QuadDataCallBack",
        "UIView.UIRootOnComplete", "UIView.ContextLoadedCallBack", "SceneMaker.SceneLoadedOnComplete",
        "ListViewSimpleDelegate.NumberOfCellsDelegate", "ListViewSimpleDelegate.CellSizeDelegate",
        "ListViewSimpleDelegate.CellRefreshDelegate", "ColorBoard.ColorBoardCallBack", "System.Action_RewardState",
        "System.Action_NotiData"}) {
    // The constructor gets the function and the table {4, 5} and gives a callable. Called with 2
    // it runs function({4, 5}, 2), which reads self[2] and returns 5; without the bound table,
    // self would be the number 2 and the call would fail.
    EXPECT_EQ(game.Lua<int>(fmt::format("return {}(function(self, n) return self[n] end, {{4, 5}})(2)", path)), 5)
        << path;
  }
}

/// Where a script finds the type: its module's path, or else the name that `require` takes.
std::string ScriptPath(ScriptState& scripts, const TypeInfo& type) {
  // The first prefix that leads to this very type wins, so a global name goes before a module's
  // path. Comparing addresses keeps a type of the same name in another module from being taken for
  // this one.
  for (const char* module : {"", "Tessaly.", "KV.AssetBundles.", "qn.", "UIView.", "VELK.", "Data.", "Engine."}) {
    if (std::string path = fmt::format("{}{}", module, type.name); scripts.FindType(path) == &type) return path;
  }
  // No module holds the type: this bare name works through require, which class_at tries before it
  // reads the name as a path.
  return std::string(type.name);
}

// An overload without an owner needs no object. One such overload is enough to give false, because
// a call on a wrong first argument may then rightly succeed.
bool IsInstanceMethod(const Method& method) {
  return std::ranges::all_of(method.overloads, [](const Overload& overload) { return overload.owner != nullptr; });
}

TEST(LuaBinder, NothingAScriptPassesToAnyMemberEndsTheProgram) {
  Game game({.offline = true});
  // For each of the 15 argument lists try_method makes five calls: without an object, on an
  // instance, and on 5, dead and dead_behaviour, which is 75 calls a method. unpack(arguments, 1,
  // 9) fills up with nil to nine arguments. instance_of tries Instance, then New, then
  // AddComponent, and gives nil when none works; the method is then called on nil.
  game.Lua(R"(
    dead = Engine.GameObject.New("dead") dead_behaviour = dead:AddComponent(GameBehaviour) Engine.Object.Destroy(dead)
    garbage = {{}, {nil, nil, nil}, {1}, {-1e300, 0/0}, {2^53, -2^31 - 1}, {"x", "y"}, {true}, {{}}, {function() end},
      {Engine.Vector3.New(1, 2, 3)}, {dead_behaviour}, {dead}, {"x", dead_behaviour}, {0, "x", 1, {}},
      {1, 2, 3, 4, 5, 6, 7, 8, 9}}
    function instance_of(class)
      local ok, made = pcall(function() return class.Instance end)
      if not (ok and made) then ok, made = pcall(class.New) end
      if not (ok and made) then ok, made = pcall(function() return Engine.GameObject.New("f"):AddComponent(class) end) end
      return ok and made or nil
    end
    function class_at(path)
      local ok, class = pcall(require, path)
      return ok and type(class) == "table" and class or assert(loadstring("return " .. path))()
    end
    -- Gives how many calls on something other than an object of the class went through.
    function try_method(path, name, on_instances)
      local class = class_at(path)
      local method, wrong_through = class[name], 0
      for _, arguments in ipairs(garbage) do
        pcall(method, unpack(arguments, 1, 9))
        pcall(method, instance_of(class), unpack(arguments, 1, 9))
        for _, wrong in ipairs({5, dead, dead_behaviour}) do
          if pcall(method, wrong, unpack(arguments, 1, 9)) and on_instances then
            wrong_through = wrong_through + 1
          end
        end
      end
      return wrong_through
    end
    function try_variable(path, name)
      local class = class_at(path)
      for _, arguments in ipairs(garbage) do
        for _, holder in ipairs({class, instance_of(class) or class, dead, dead_behaviour}) do
          pcall(function() holder[name] = arguments[1] end)
          pcall(function() return holder[name] end)
        end
      end
    end)");
  // Lets the destruction of dead take effect, so that the calls below meet an object that is gone
  // but still referred to by Lua.
  game.RunFrames(1);

  // These end the program or leave it, as they should.
  const std::set<std::string_view> kLeaving = {"Quit", "Install", "InstallApk", "OpenWithURL", "LoadLevelAsync"};
  int tried = 0;
  for (const TypeInfo* type : TypeInfo::All()) {
    if (!type->members || type->name.empty()) continue;
    const std::string path = ScriptPath(game.Scripts(), *type);
    for (const Method& method : type->members->methods) {
      // Skipped are methods that scripts cannot see, metamethods, and the names in kLeaving.
      // Another method that ends the program by design belongs in that set.
      if (!method.scripted || method.name.starts_with("__") || kLeaving.contains(method.name)) continue;
      // The bool is printed as true or false, which is valid Lua. For a method with an ownerless
      // overload try_method counts nothing, so the call then checks only that the program
      // survives.
      EXPECT_EQ(
          game.Lua<int>(fmt::format("return try_method('{}', '{}', {})", path, method.name, IsInstanceMethod(method))),
          0)
          << path << "." << method.name << " ran on something that is not its object";
      ++tried;
    }
    for (const Variable& variable : type->members->variables) {
      // Reads and writes have no expected result: any error is caught, and only surviving them
      // counts.
      if (variable.scripted) game.Lua(fmt::format("try_variable('{}', '{}')", path, variable.name));
    }
  }
  // What the calls have set going, such as the components they added, gets its frames before the
  // test ends.
  game.RunFrames(3);
  game.TakeUncaught();  // components added to bare objects may miss what they need, and say so
  // Guards against passing by trying nothing, for example when the registry is empty or the filter
  // skips too much.
  EXPECT_GT(tried, 500);
  // The script state must still be able to run code after all this.
  EXPECT_EQ(game.Lua<int>("return 1 + 1"), 2);
}

}  // namespace
}  // namespace ostrada
