/*
 * Takes start-up from the check of the data folder to the moment the scripts take over. Awake
 * starts a routine that checks the folder at the end of the frame; a complete folder leads
 * straight to OnResourceInited, another is emptied first. From there callbacks chain the steps:
 * manifest, scripts, bundle manager, then OnInitialize. The same object downloads and installs a
 * newer package, and closes the scripts when it is destroyed.
 */
#include "framework/lifecycle/game_manager.h"

#include "adverts/rewarded/qn_ad_mgr.h"
#include "framework/core/start_up_step.h"
#include "framework/core/util.h"
#include "framework/lifecycle/qn_touch_input_listener.h"
#include "framework/managers/resource_manager.h"
#include "platform/application.h"
#include "platform/describe.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/screen.h"
#include "platform/web_request.h"
#include "script_host/lua_manager.h"
#include "services/sdk_bridge.h"
#include "ui/views/response_panel.h"

namespace ostrada {
namespace {

constexpr int kPercent = 100;
constexpr double kSecondsBeforeInstalling = 0.1;

// Takes a percentage, not a fraction: a download at 0.4567 arrives here as 45.67 and is sent with
// the text "下载进度 45.67%". The message is one of those that AppView listens for.
void ReportDownload(float percent) {
  Log::Info("{}", percent);
  const auto progress = std::make_shared<ZipData>(fmt::format("下载进度 {:.2f}%", percent), percent, kPercent, false);
  AppFacade::Instance().SendMessageCommand(NotiConst::UPDATE_MESSAGE, Value::Of(progress));
}

}  // namespace

void GameManager::Awake() {
  Owner().KeepAcrossScenes();
  RunStartUpStep([] { Log::Info("BundleVersion = {}", SDKBridge::BundleVersion()); });
  // The routine waits for the end of the frame before it touches the data folder, so the rest of
  // this method is done by then.
  StartRoutine(CheckVersion());
  Screen::SetSleepTimeout(Screen::kNeverSleep);
  Application::SetTargetFrameRate(AppConst::GameFrameRate);
  GameObject::New("QNTouchInputListenerObject")->AddComponent<QNTouchInputListener>()->Node().SetParent(Node());
  QNAdMgr::Instance()->SetGameMgr(this);
}

void GameManager::Update() { QNAdMgr::Instance()->Update(); }

void GameManager::OnDestroy() {
  // Its object holds the scripts and their routines, so a game without it cannot go on; only a quit may end it.
  if (!Application::IsQuitting()) {
    Log::Uncaught(
        Error("the object \"{}\", which holds the scripts, was destroyed, so the game ends", Log::Outside(Name())));
    Application::Quit();
  }
  // This has to come before Close, as the function needs the scripts still running. The guard
  // keeps a script error from skipping the Close below.
  Guard([] { Util::CallMethod("Game", "Destory"); });
  if (GetLuaManager()) GetLuaManager()->Close();
  Log::Info("~GameManager was destroyed");
}

Routine GameManager::CheckVersion() {
  co_await EndOfFrame();
  CheckExtractResource();
}

void GameManager::CheckExtractResource() {
  const std::string folder = Util::DataPath();
  const bool has_scripts = Files::IsFolder(folder + "lua/"), has_list = Files::IsFile(folder + "files.txt");
  // Both must be there: a folder with lua/ but without files.txt counts as incomplete and is
  // emptied.
  if (has_scripts && has_list) return OnResourceInited();
  // What is lost may be the player's own scripts, so it is not lost without a word.
  if (!Files::List(folder).empty()) {
    // The text names one missing item: lua/ when the list is there, otherwise files.txt, even if
    // both are missing.
    Log::Warning("the data folder {} is emptied, because it has no {}: {}", Log::Outside(folder),
                 has_list ? "lua/" : "files.txt",
                 Application::IsMobilePlatform() ? "the package's data.zip was not unpacked into it"
                                                 : "nothing is unpacked on this platform");
  }
  // A folder that is already empty comes this way too, just without the warning.
  StartRoutine(StartWithEmptyFolder());
}

Routine GameManager::StartWithEmptyFolder() {
  // The game can run from the package alone, so a folder that cannot be emptied does not stop it.
  Guard([] {
    // The folder is deleted whole and made again. If the deletion throws, the creation is skipped
    // as well, and start-up goes on with whatever is left.
    Files::Delete(Util::DataPath());
    Files::CreateFolder(Util::DataPath());
  });
  co_await NextFrame();
  OnResourceInited();
}

void GameManager::OnResourceInited() {
  RunStartUpStep([this] {
    responsePanel::HideLoading();
    GetResManager()->Initialize();
    // The order matters: the manifest comes before the scripts, and the bundle manager starts once
    // the scripts have loaded. The callbacks may run after this method has returned, so they hold
    // a Ref instead of the bare pointer, and the last one opens a start-up step of its own.
    GetLuaManager()->StartLoadAsset([self = Ref(this)] {
      self->GetResManager()->InitializeABManager([self] { RunStartUpStep([&] { self->OnInitialize(); }); });
    });
  });
}

// The script file runs first, because the call after it looks for the function Game.OnInitOK. The
// flag is set last, so Initialized() is still false while that function runs, and an error thrown
// from it leaves the flag as it was.
void GameManager::OnInitialize() {
  GetLuaManager()->DoFile("Logic/Game");
  Util::CallMethod("Game", "OnInitOK");
  initialize = true;
}

Routine GameManager::InstallApk(std::string url, int) {
  const std::string target = Application::PersistentDataPath() + "/car.apk";
  // Into the file as it comes, so that a package takes no memory.
  WebRequest download(url, WebRequest::ToFile{target});
  while (true) {
    // Read before the error and the progress, so the pass that ends the loop has looked at both
    // after the download was finished. If it finishes between these lines, the next frame picks
    // that up.
    const bool done = download.IsDone();
    if (!download.ErrorText().empty()) {
      Log::Info("error:{}", Log::Outside(download.ErrorText()));
      // A failed download ends the routine here: the log gets the error, no further progress is
      // sent and nothing is installed.
      co_return;
    }
    ReportDownload(download.Progress() * kPercent);
    if (done) break;
    co_await NextFrame();
  }

  Log::Info("开始写入本地apk = {}", target);
  Log::Info("{}", target);
  // Leaves a short pause between the last progress message and the request to install.
  co_await Seconds(kSecondsBeforeInstalling);
  SDKBridge::Install(target);
}

void GameManager::BuildVersionInfo(const std::string& path) {
  // A version code of 42 gives the line "42" with a line break. Off a phone the file is still
  // written, but empty.
  Files::Write(path, Application::IsMobilePlatform() ? fmt::format("{}\n", SDKBridge::BundleVersion()) : "");
}

void Describe(TypeBuilder<GameManager>& type) {
  type.About(
          "The last manager: it takes start-up from the data folder to Game.OnInitOK, and calls Game.Destory at the end.")
      .Base<Manager>()
      .Method("setFunction", &GameManager::setFunction)
      .Parameters("func()")
      .Note("Keeps func; nothing calls it.")
      .Method("CheckVersion", &GameManager::CheckVersion)
      .Note(
          "Start-up's first step, for Engine.StartRoutine: at the end of the frame it goes on as CheckExtractResource.")
      .StaticMethod("BuildVersionInfo", GameManager::BuildVersionInfo)
      .Parameters("path")
      .Note("Writes the file anew: one line with the package's version code on a phone, nothing elsewhere.")
      .Method("CheckExtractResource", &GameManager::CheckExtractResource)
      .Note("Empties the data folder unless it has lua/ and files.txt, then goes on as OnResourceInited.")
      .Method("checkNetSucc", &GameManager::checkNetSucc)
      .Note("Always true.")
      .Method("InstallApk", &GameManager::InstallApk)
      .Parameters("url", "versionCode")
      .Note(
          "For Engine.StartRoutine: sends \"UpdateMessage\" each frame, downloads car.apk into persistentDataPath (within the setting limits.downloadToFile) and has Android install it. versionCode is unused.")
      .Method("OnResourceInited", &GameManager::OnResourceInited)
      .Note(
          "Runs start-up again from the manifest on: Main.lua and Main(), then Logic/Game and Game.OnInitOK once bundles can load.");
}
OSTRADA_REGISTER(GameManager);

}  // namespace ostrada
