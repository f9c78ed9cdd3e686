/*
 * Starts the game from a small package and checks the order of its managers, how script errors
 * surface and how a package is downloaded and installed. The download tests serve replies from a
 * loopback server and run the install as a Lua coroutine, waiting until it has ended. They then
 * compare the target file, the status text, the log and the recorded install requests. A lowered
 * disk limit bounds what a runaway download can write.
 */
#include "framework/lifecycle/game_manager.h"

#include <gmock/gmock.h>

#include "desktop/loopback_server.h"
#include "desktop/services/desktop_android.h"
#include "framework/lifecycle/app_view.h"
#include "framework/lifecycle/main_component.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/singleton.h"
#include "support/small_package.h"

namespace ostrada {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

TEST(GameManager, TheManagersAreAddedOnceInTheirOrderAndARepeatedResourceStepAddsNoLooper) {
  Game game(SmallPackage());
  ASSERT_TRUE(StartUp(game));
  // A second Main must not add the managers again.
  GameObject::New("second")->AddComponent<Main>();
  // Repeats the step that runs the game. The flag is cleared first, so that the wait below ends on
  // the second run and not on the first.
  game.Lua("ready = false Tessaly.LuaHelper.GetGameManager():OnResourceInited()");
  ASSERT_TRUE(game.RunUntil("ready"));
  game.RunFrames(2);

  std::vector<std::string_view> names;
  for (const auto& component : GameObject::Find("GameManager")->GetComponents<Behaviour>())
    names.push_back(component->Type().name);
  EXPECT_THAT(names, ElementsAre("LuaManager", "PanelManager", "SoundManager", "TimerManager", "ResourceManager",
                                 "ThreadManager", "ObjectPoolManager", "GameManager", "LuaLooper"));
  // Twice because the step ran twice, while the list above still holds a single LuaLooper.
  EXPECT_EQ(game.Logged("RunGame End"), 2);
}

TEST(GameManager, AScriptThatFailsOnTheWayFailsTheStart) {
  for (const char* source : {"error('broken')", "Game = {OnInitOK = function() error('broken') end}"}) {
    Game game(SmallPackage({{"Assets/Lua/Logic/Game.lua", source}}));
    EXPECT_FALSE(StartUp(game));
    EXPECT_THAT(game.TakeUncaught(), ElementsAre(testing::HasSubstr("Logic/Game.lua:1: broken")));
  }
}

/// A disk of its own for a test's writes, so small that a download which nothing stops fills it, and not the machine's.
class SmallDisk {
 public:
  // The limit applies to the whole process, so the destructor lifts it again even when an
  // assertion leaves the test early.
  explicit SmallDisk(std::uint64_t bytes) { Files::SetRoomForTests(bytes); }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() { Files::SetRoomForTests(std::nullopt); }
};

// 4 << 20 is 4194304 bytes, the number that the message about missing room quotes below.
constexpr std::uint64_t kSmallDisk = 4 << 20;

TEST(GameManager, InstallsANewPackageOnlyWhenItHasArrivedWholeFromAServer) {
  const SmallDisk disk(kSmallDisk);
  GameOptions options = SmallPackage();
  // One million bytes is well below the disk's 4194304, so here the size limit stops a download
  // before the disk can.
  options.settings = R"({"limits": {"downloadToFile": 1000000}})";
  Game game(options);
  ASSERT_TRUE(StartUp(game));
  const auto status = GameObject::New("status")->AddComponent<AppView>();
  const auto& requests = Singleton<DesktopAndroid>().Requests();
  const std::string target = game.DataFolder() + "/car.apk";
  const auto install_from = [&](const std::string& address) {
    game.SetGlobal("address", address);
    game.Lua(
        "local manager = Tessaly.LuaHelper.GetGameManager() job = manager:StartRoutine(manager:InstallApk(address, "
        "2))");
    EXPECT_TRUE(game.RunUntil("not job.isRunning"));
  };
  const auto install = [&](int http_status) {
    Singleton<LoopbackServer>().Answer("/new.apk", {"new", http_status});
    install_from(Singleton<LoopbackServer>().Address() + "/new.apk");
  };

  // An older file at the target shows whether a failed download damages it.
  Files::Write(target, "old");
  install(404);
  EXPECT_EQ(status->message, "下载进度 0.00%");
  EXPECT_EQ(game.Logged("error:"), 1);
  EXPECT_TRUE(requests.empty() && Files::ReadText(target) == "old");

  Files::Write(game.DataFolder() + "/local.apk", "local");
  // A chunked reply announces no length, so the limit can only take effect while the bytes arrive.
  // The other endless reply does announce its size.
  Singleton<LoopbackServer>().Answer("/endless.apk", {.body = "new", .chunked = true, .endless = true});
  Singleton<LoopbackServer>().Answer("/terabyte.apk", {.body = "new", .endless = true});
  for (const auto& [address, error] :
       {std::pair{"file://" + game.DataFolder() + "/local.apk", "error:The address is neither http nor https"},
        {Singleton<LoopbackServer>().Address() + "/endless.apk", "error:The reply is too large: over 1000000 bytes"},
        {Singleton<LoopbackServer>().Address() + "/terabyte.apk",
         "error:The reply is too large: over 1000000 bytes"}}) {
    // Two of the addresses cause the same message, so the growth is checked and not the total.
    const int before = game.Logged(error);
    install_from(address);
    EXPECT_EQ(game.Logged(error), before + 1) << address;
  }
  EXPECT_TRUE(requests.empty() && Files::ReadText(target) == "old");
  // A refused download must also take its partial file with it.
  EXPECT_THAT(Files::List(game.DataFolder()), Not(Contains(HasSubstr(".partial"))));

  install(200);
  EXPECT_EQ(status->message, "下载进度 100.00%");
  EXPECT_EQ(Files::ReadText(target), "new");
  // Exactly one request after four failures and one success: nothing incomplete was ever passed on
  // for installing.
  EXPECT_THAT(requests, ElementsAre(ElementsAre("InstallApk", target)));
}

/// A download into a file that announces more than its disk has room for is refused before a byte is written. What a
/// run that was killed during a download left behind is gone at the next start.
TEST(GameManager, APackageDownloadFitsItsDiskAndLeavesNoPartForGood) {
  GameOptions options = SmallPackage();
  // The limit of 2^50 bytes lies above the 2^40 that the reply announces, so the size check lets
  // it through and the check for room has to refuse it.
  options.settings = R"({"limits": {"downloadToFile": 1125899906842624}})";  // a pebibyte
  Game game(options);
  ASSERT_TRUE(StartUp(game));
  const SmallDisk disk(kSmallDisk);
  Singleton<LoopbackServer>().Answer("/terabyte.apk", {.body = "new", .endless = true});
  game.SetGlobal("address", Singleton<LoopbackServer>().Address() + "/terabyte.apk");
  game.Lua(
      "local manager = Tessaly.LuaHelper.GetGameManager() job = manager:StartRoutine(manager:InstallApk(address, 2))");
  EXPECT_TRUE(game.RunUntil("not job.isRunning"));
  EXPECT_EQ(game.Logged("error:There is no room for the download: it would take 1099511627776 bytes, and its disk has "
                        "4194304 left"),
            1);
  EXPECT_FALSE(Files::IsFile(game.DataFolder() + "/car.apk"));

  // As a run leaves it that was killed while it wrote.
  const std::string left = Http::PartialDownloads() + "/car.apk.partial";
  Files::Write(left, std::string(1000, 'x'));
  // Cleaning up happens at the start, when no download of this run can own the file.
  game.Restart();
  EXPECT_FALSE(Files::IsFile(left));
}

/// As a file that is immutable would be: the start warns of it, and goes on.
TEST(GameManager, ALeftoverDownloadThatCannotBeDeletedLeavesTheStartGoing) {
  Game game(SmallPackage());
  const std::string folder = Http::PartialDownloads();
  Files::Write(folder + "/car.apk.partial", "left");
  // Fails only the change to the folder itself, which is enough to make the clean-up report an
  // error.
  Files::SetChangeHook([&](const std::string& path) {
    if (path == folder) throw Error("cannot delete {}: Operation not permitted", path);
  });
  game.Restart();
  // Removed before the real start, and before the folder string that the hook refers to goes out
  // of scope.
  Files::SetChangeHook(nullptr);
  EXPECT_EQ(game.Logged("what a killed download left stays: cannot delete " + folder + ": Operation not permitted"), 1);
  EXPECT_TRUE(StartUp(game));
}

}  // namespace
}  // namespace ostrada
