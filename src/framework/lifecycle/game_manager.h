#pragma once

#include <string>

#include "framework/core/base.h"
#include "platform/script_reference.h"

namespace ostrada {

/// The last of the managers: it takes start-up from the data folder to the scripts' `Game.OnInitOK`, and closes the
/// scripts when the game ends. Its object stays across scenes.
class GameManager : public Manager {
 public:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// True once the scripts have been told `Game.OnInitOK`.
  bool Initialized() const { return initialize; }

  /// Waits for the end of the frame, and goes on with `CheckExtractResource`.
  Routine CheckVersion();

  /// Empties a data folder that was not unpacked to its end, and goes on with `OnResourceInited`.
  void CheckExtractResource();

  /// Loads the manifest and the scripts, waits for the bundle manager, and hands over to the scripts.
  void OnResourceInited();

  /// Downloads a newer package, reporting "UpdateMessage" every frame, and asks the Android side to install it.
  Routine InstallApk(std::string url, int versionCode);

  /// Writes a version file: one line with the package's version code on a phone, and nothing elsewhere.
  static void BuildVersionInfo(const std::string& path);

  /// Keeps a function for the scripts; nothing here calls it.
  void setFunction(ScriptFunction function) { func = std::move(function); }
  bool checkNetSucc() const { return true; }

 private:
  Routine StartWithEmptyFolder();
  void OnInitialize();

  bool initialize = false;
  ScriptFunction func;
};

}  // namespace ostrada
