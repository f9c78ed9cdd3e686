/*
 * Runs the desktop application inside a test. The constructor writes the settings, packs the
 * test's files if there are any, redirects the log and then starts the application, which the run
 * methods step frame by frame. Quit leaves desktop_ empty, so frames can run again only after
 * Restart. The Lua helpers go through Scripts, which sets up the script manager when it is absent.
 * Log entries and uncaught errors share one mutex and outlast a Restart, and the destructor turns
 * the errors still held into test failures.
 */
#include "support/game.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "asset_bundles/asset_bundle_manager.h"
#include "framework/core/facade.h"
#include "pack/packer.h"
#include "platform/files.h"
#include "script_host/lua_manager.h"

namespace ostrada {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr auto kLongestWait = std::chrono::seconds(30);

}  // namespace

Game::Game(GameOptions options) : options_(std::move(options)) {
  Files::Write(folder_ / "settings.json", options_.settings);
  if (!options_.files.empty()) PackFiles();
  // Set before the application starts, so that the entries of its start are kept too.
  Log::Redirect([this](Log::Level level, std::string_view text) {
    const std::scoped_lock lock(log_mutex_);
    log_.emplace_back(text);
    if (level == Log::Level::Uncaught) uncaught_.emplace_back(text);
  });
  try {
    Restart();
  } catch (const std::exception&) {
    // The destructor does not run for an object whose constructor throws, so the callback, which
    // holds this, is taken out here before the members go.
    Log::Redirect(nullptr);
    throw;
  }
}

Game::~Game() {
  // The application ends while the callback still stands, so an error that it logs on its way down
  // also fails the test.
  Quit();
  Log::Redirect(nullptr);
  for (const std::string& error : uncaught_) ADD_FAILURE() << "uncaught: " << error;
  if (testing::Test::HasFailure()) fmt::print("The game's log:\n{}", LogText());
}

void Game::PackFiles() const {
  const std::string source = folder_ / "source";
  if (options_.over_sample) {
    std::filesystem::copy(Files::ProgramFolder() + "/sample-source", source, std::filesystem::copy_options::recursive);
  }
  // The order decides which content stays: the sample's source, then this manifest, then the
  // test's own files, so a test can bring its own manifest.json.
  Files::Write(source + "/manifest.json", R"({"versionCode": 1})");
  for (const auto& [path, content] : options_.files) Files::Write(Files::Join(source, path), content);
  Pack(source, PackageFolder(), Settings(folder_ / "settings.json"));
}

std::string Game::PackageFolder() const {
  return options_.files.empty() ? Files::ProgramFolder() + "/sample" : folder_ / "package";
}

void Game::Restart() {
  Quit();
  desktop_.emplace(LaunchOptions{.package_folder = PackageFolder(),
                                 .data_folder = DataFolder(),
                                 .settings_file = folder_ / "settings.json",
                                 .platform = options_.platform,
                                 .language = options_.language,
                                 .offline = options_.offline,
                                 .headless = true,
                                 .draw = options_.draw,
                                 .frame_limit = options_.frame_limit});
}

void Game::RunFrames(int count) {
  for (int frame = 0; frame < count; ++frame) desktop_->RunFrame();
}

void Game::RunSeconds(double game_seconds) {
  // Counts 60 frames to the second and rounds to the nearest: 0.33 seconds is 19.8, so 20 frames
  // run.
  RunFrames(static_cast<int>(std::lround(game_seconds * kFramesPerSecond)));
}

bool Game::RunUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
  // The condition is checked before any frame runs, so one that already holds costs none. The
  // deadline is looked at between frames and does not cut a long one short.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    RunFrames(1);
    std::this_thread::yield();
  }
  return true;
}

bool Game::RunUntil(const std::string& lua_condition) {
  // The double negation makes a boolean of whatever the expression gives: nil becomes false, while
  // 0 and "" become true, as Lua counts them.
  return RunUntil([&] { return Lua<bool>("return not not (" + lua_condition + ")"); });
}

ScriptState& Game::Scripts() {
  // Keeps whatever the game has already set up and adds just what is absent. A null state becomes
  // an exception, so callers can use the reference without a check.
  if (!LuaManager::Instance()) {
    if (!GameObject::Find("GameManager")) GameObject::New("GameManager")->KeepAcrossScenes();
    AppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua);
  }
  if (ScriptState* state = LuaManager::Instance()->ShareLuaState()) return *state;
  throw Error("the script state has been closed");
}

std::string Game::LuaError(const std::string& source) {
  try {
    Lua(source);
    return "";
  } catch (const Error& error) {
    return error.what();
  }
}

std::shared_ptr<AssetBundleInfo> Game::LoadBundle(const std::string& asset_path) {
  AssetBundleManager& manager = AssetBundleManager::Instance();
  // The outer optional tells "no answer yet" from an answer of null, which is a failed load. It is
  // shared with the callback because that may still come after this method has given up and
  // thrown.
  const auto answer = std::make_shared<std::optional<std::shared_ptr<AssetBundleInfo>>>();
  manager.Init([=, &manager] { manager.Load(asset_path, [answer](auto record) { *answer = record; }); });
  if (!RunUntil([&] { return answer->has_value(); })) throw Error("the load of {} was never answered", asset_path);
  return **answer;
}

int Game::Logged(std::string_view text) const {
  const std::scoped_lock lock(log_mutex_);
  // Counts entries, not occurrences: one entry that holds the text twice adds one.
  return static_cast<int>(
      std::ranges::count_if(log_, [&](const std::string& entry) { return entry.find(text) != entry.npos; }));
}

std::string Game::LogText() const {
  const std::scoped_lock lock(log_mutex_);
  std::string text;
  for (const std::string& entry : log_) text += entry + "\n";
  return text;
}

std::vector<std::string> Game::TakeUncaught() {
  const std::scoped_lock lock(log_mutex_);
  // Leaves an empty list, so the destructor reports just the errors that come after this call.
  return std::exchange(uncaught_, {});
}

}  // namespace ostrada
