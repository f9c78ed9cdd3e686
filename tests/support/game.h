#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "asset_bundles/asset_bundle_info.h"
#include "desktop/desktop.h"
#include "platform/convert.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/script.h"
#include "support/temporary_folder.h"

namespace ostrada {

struct GameOptions {
  /// Source files by path, packed for this test. With none, the game runs the sample as the build packed it.
  std::map<std::string, std::string> files;
  /// Whether `files` are laid over the sample's source, or are all there is.
  bool over_sample = false;

  bool draw = false;
  bool offline = false;
  RuntimePlatform platform = RuntimePlatform::Android;
  SystemLanguage language = SystemLanguage::English;
  /// Overrides of the settings, as JSON.
  std::string settings = "{}";
  /// The game quits after that many frames, as with `--frames`, and its scripts know it.
  std::optional<long> frame_limit;
};

/// The real application, headless, in a temporary folder. It starts with an empty scene: a test builds what it needs,
/// or calls `Launch` for the game's own start. An uncaught error fails the test unless the test has taken it.
class Game {
 public:
  explicit Game(GameOptions options = {});
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game();

  void Launch() { desktop_->Launch(); }

  void Quit() { desktop_.reset(); }
  /// Quits, and starts a new application on the same package and data folder.
  void Restart();

  void RunFrames(int count);
  void RunSeconds(double game_seconds);

  /// Runs frames until the condition holds. False after half a minute of real time without it.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& condition);
  /// The same for a Lua expression.
  [[nodiscard]] bool RunUntil(const std::string& lua_condition);

  /// The script state. When the game has not made it, it is made here, and no script is started.
  ScriptState& Scripts();

  /// Runs Lua source; with a `Result`, gives what it returns. Its error is thrown.
  template <class Result = void>
  Result Lua(const std::string& source) {
    if constexpr (std::is_void_v<Result>) {
      Scripts().DoString(source, "test");
    } else {
      return Convert<Result>::From(Scripts().DoString(source, "test", Convert<Result>::kShape));
    }
  }

  /// The text of the error that the source raises; empty when it raises none.
  std::string LuaError(const std::string& source);

  template <class T>
  void SetGlobal(std::string_view name, T&& value) {
    Scripts().Globals().Set(name, std::forward<T>(value));
  }

  /// Loads through the shared bundle manager, and runs frames until it has answered. Null when the load failed.
  std::shared_ptr<AssetBundleInfo> LoadBundle(const std::string& asset_path);

  /// How many log entries contain the text.
  int Logged(std::string_view text) const;
  std::string LogText() const;

  /// The uncaught errors since the last call, which thereby count as expected.
  std::vector<std::string> TakeUncaught();

  std::string PackageFolder() const;
  std::string DataFolder() const { return folder_ / "data"; }

 private:
  void PackFiles() const;

  GameOptions options_;
  TemporaryFolder folder_;
  mutable std::mutex log_mutex_;
  std::vector<std::string> log_;
  std::vector<std::string> uncaught_;
  std::optional<Desktop> desktop_;
};

}  // namespace ostrada
