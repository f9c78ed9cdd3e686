#include <gmock/gmock.h>

#include "support/game.h"

namespace ostrada {
namespace {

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
  game.Lua(R"(assert(Tessaly.Util.New() and GameBehaviour.New == nil and QNAdMgr.Instance == QNAdMgr.Instance)
    assert(RewardState.IntToEnum(2) == RewardState.Closed and CarDamage.EnumDamage.SevereR == 9))");
}

TEST(LuaBinder, APreloadedTypeIsNoGlobalUntilItIsRequired) {
  Game game;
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
    EXPECT_EQ(game.Lua<int>(fmt::format("return {}(function(self, n) return self[n] end, {{4, 5}})(2)", path)), 5)
        << path;
  }
}

}  // namespace
}  // namespace ostrada
