/*
 * Checks how LuaManager brings the scripts from the package into the data folder, starts them, and
 * finds, loads and calls them afterwards. Most tests build a package with WithMain, start it with
 * StartScripts and then ask for scripts by name from Lua. Files written to the data folder between
 * restarts stand for damaged or loose copies, and the number of frames a start takes shows whether
 * the scripts had to be copied.
 */
#include "script_host/lua_manager.h"

#include <gmock/gmock.h>

#include "asset_bundles/asset_bundle_manager.h"
#include "asset_bundles/hash_util.h"
#include "framework/core/util.h"
#include "platform/files.h"
#include "support/game.h"

namespace ostrada {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Rules.lua counts its runs in a global, which tells a repeated run from a cached result, and its
// from field tells the bundle's copy from a loose one.
GameOptions WithMain(const std::string& main) {
  return {.files = {{"Assets/Lua/Main.lua", main},
                    {"Assets/Lua/Logic/Rules.lua", "runs = (runs or 0) + 1 return {from = 'bundle'}"}}};
}

/// How many frames pass before the scripts have started; -1 when they do not.
int StartScripts(Game& game) {
  game.Scripts();
  // The flag is shared with the callback because the callback may be kept longer than this
  // function runs, as when the start fails and -1 is returned.
  const auto started = std::make_shared<bool>();
  LuaManager::Instance()->StartLoadAsset([started] { *started = true; });
  // The flag is read before each frame, so 0 means that the callback ran inside StartLoadAsset. It
  // is read five times, after 0 to 4 frames.
  for (int frames = 0; frames < 5; ++frames, game.RunFrames(1)) {
    if (*started) return frames;
  }
  return -1;
}

TEST(LuaManager, CopiesTheScriptsOutOfThePackageOnlyWhenItHasNoUsableCopy) {
  for (RuntimePlatform platform : {RuntimePlatform::Android, RuntimePlatform::IPhone, RuntimePlatform::Desktop}) {
    GameOptions options = WithMain("function Main() print('main ran') end");
    options.platform = platform;
    Game game(options);
    // The first start has to copy the bundle and takes a frame; after the restart the copy is
    // there and the start takes none.
    EXPECT_EQ(StartScripts(game), 1);
    game.Restart();
    EXPECT_EQ(StartScripts(game), 0);

    // A damaged copy counts as none and is replaced from the package, which costs the frame again.
    Files::Write(Util::DataPath() + "lua/lua.bundle", "half a file");
    game.Restart();
    EXPECT_EQ(StartScripts(game), 1);
    // One line for each of the three starts: the log is counted across restarts.
    EXPECT_EQ(game.Logged("main ran"), 3);
  }
}

TEST(LuaManager, TheSamplesMainComesFromItsBundleAndMakesATemplateWhosePartsHaveABundleOfTheirOwn) {
  Game game;
  game.Launch();
  ASSERT_TRUE(game.RunUntil([&] { return game.Logged("Main made Convoy with 2 trucks") > 0; }));
  // No loose Main.lua lies in the data folder, so the Main that ran came from the bundle.
  EXPECT_FALSE(Files::IsFile(Util::DataPath() + "lua/Main.lua"));
  const auto& bundles = AssetBundleManager::Instance();
  for (const char* path : {"Assets/Prafeb/Convoy.prefab", "Assets/Prafeb/Truck.prefab"}) {
    EXPECT_TRUE(bundles.GetBundleInfo(HashUtil::ConvertToABName(path))) << path;
  }
}

TEST(LuaManager, StartUpFailsWithoutScriptsOrWithoutMain) {
  // This bundle loads, but its Main.lua defines no Main, so the start fails after loading.
  Game game(WithMain("-- no function"));
  EXPECT_EQ(StartScripts(game), -1);
  EXPECT_THAT(game.TakeUncaught(), ElementsAre(HasSubstr("global function Main")));
  EXPECT_TRUE(Application::HasFailedToStart());

  // The copy from the first start must go as well, or it would be used and the damaged package
  // never read.
  Files::Delete(Util::DataPath());
  Files::Write(game.PackageFolder() + "/assets/lua/lua.bundle", "no bundle");
  game.Restart();
  EXPECT_EQ(StartScripts(game), -1);
  EXPECT_THAT(game.TakeUncaught(), ElementsAre(HasSubstr("no usable scripts' bundle")));
  // The failed start leaves nothing behind that a later start could take for a usable copy.
  EXPECT_THAT(Files::List(Util::DataPath()), testing::IsEmpty());
}

TEST(LuaManager, EveryNameOfAScriptFindsItAndALooseFileWins) {
  Game game(WithMain("function Main() end"));
  StartScripts(game);
  // DoFile runs the script each time, with or without the ending: two runs. RequireTable makes the
  // third, and require of the same dotted name returns the kept result, so runs stays 3.
  game.Lua(R"(local host = Tessaly.LuaManager.Instance
    host:DoFile("Logic/Rules") host:DoFile("Logic/Rules.lua")
    assert(host:RequireTable("Logic.Rules").from == "bundle" and require("Logic.Rules") and runs == 3))");
  EXPECT_THAT(game.LuaError("Tessaly.LuaManager.Instance:DoLocalFile('Logic/Rules')"), HasSubstr("no such loose file"));
  EXPECT_THAT(game.LuaError("require 'Logic.None'"), HasSubstr("no script 'Logic/None'"));

  Files::Write(Util::DataPath() + "lua/Logic/Rules.lua", "\nerror('loose')");
  EXPECT_THAT(game.LuaError("dofile 'Logic/Rules'"), HasSubstr("Logic/Rules.lua:2: loose"));
}

TEST(LuaManager, AScriptFileThatIsCompiledIsRefusedByName) {
  const std::string compiled = "\x1bLuaQ damaged";
  GameOptions options = WithMain("function Main() end");
  // Lua takes a chunk that begins with the escape byte for a compiled one. It is refused here
  // inside the bundle, and below as a loose file.
  options.files.emplace("Assets/Lua/Logic/Packed.lua", compiled);
  Game game(options);
  StartScripts(game);
  EXPECT_THAT(game.LuaError("require 'Logic.Packed'"), HasSubstr("the script Logic/Packed is compiled"));
  Files::Write(Util::DataPath() + "lua/Logic/Rules.lua", compiled);
  EXPECT_THAT(game.LuaError("dofile 'Logic/Rules'"), HasSubstr("the script Logic/Rules is compiled"));
  game.Lua("assert(loadstring(string.dump(function() return 7 end))() == 7)");  // what a script compiles is its own
}

TEST(LuaManager, RaisesEachUpdateEventOnceHoweverOftenTheScriptsAreStarted) {
  Game game(WithMain("function Main() end"));
  StartScripts(game);
  // The second start must not hook up the events again: each listener would then add up 2 seconds
  // in one second instead of 1.
  StartScripts(game);
  game.Lua(R"(seconds = {}
    for i, event in ipairs{Engine.UpdateEvent, Engine.LateUpdateEvent, Engine.FixedUpdateEvent} do
      event:AddListener(function(delta) seconds[i] = (seconds[i] or 0) + delta end)
    end)");
  game.RunSeconds(1);
  EXPECT_THAT(game.Lua<std::vector<float>>("return seconds"),
              testing::Pointwise(testing::FloatNear(0.001f), {1, 1, 1}));
}

TEST(LuaManager, CallsFunctionsByDottedNameAndSkipsThoseThatAreMissing) {
  Game game;
  // Game does not exist yet; the call must return without throwing.
  Util::CallMethod("Game", "TooEarly");
  game.Lua(
      R"(Game = {Rules = {Note = function(...) noted = table.concat({...}, " ") end}, Fail = function() error("no") end}
    Tessaly.LuaManager.Instance:CallFunction("Game.Rules.Note", 1, "two", 3)
    assert(noted == "1 two 3" and IS_EDITOR == false))");
  Util::CallMethod("Game.Rules.Note", "Deeper");
  EXPECT_EQ(game.Logged("does not exist"), 1);
  // A missing function is passed over, but an error raised inside an existing one reaches the C++
  // caller.
  EXPECT_THROW(Util::CallMethod("Game", "Fail"), Error);
}

TEST(LuaManager, TheNativeLibrariesWorkAndThoseNotLinkedSaySo) {
  Game game;
  // cjson.safe gives nil for the broken text where cjson raises an error. lpeg's match returns the
  // position after the match, hence 2 for one digit.
  game.Lua(R"(assert(require("cjson").decode('{"a": [1, 2]}').a[2] == 2 and require("cjson.safe").decode("{") == nil)
    assert(require("lpeg").R("09"):match("7") == 2 and require("bit").bxor(5, 1) == 4)
    assert(require("socket.core").gettime() > 0)
    assert(not pcall(require("cjson").decode, "{")))");
  for (const char* module : {"pb", "sproto.core", "protobuf.c"}) {
    EXPECT_THAT(game.LuaError(fmt::format("require '{}'", module)), HasSubstr("not included in this build"));
  }
}

}  // namespace
}  // namespace ostrada
