#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/event.h"

namespace ostrada {

enum class LoadSceneMode { Single, Additive };

/// A scene load under way.
struct SceneLoad {
  bool is_done = false;
};

/// Loads the package's scenes, "Assets/Scenes/<name>.scene". A single load destroys every object that is not kept
/// across scenes and becomes the active scene. All of a scene's components are created before any has its first-frame
/// call. An unknown scene is an error at once; a malformed one leaves the present scene as it is. Main thread.
struct SceneManager {
  static constexpr std::string_view kFolder = "Assets/Scenes/";

  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

  /// Reads the scene in the background; it arrives at the start of a later frame, after those asked for earlier.
  static std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

  /// Empty before the first scene.
  static const std::string& ActiveScene();
  static void SetActiveScene(const std::string& name);

  /// Raised with the scene's name, after its components were created.
  static Event<const std::string&>& SceneLoaded();
};

}  // namespace ostrada
