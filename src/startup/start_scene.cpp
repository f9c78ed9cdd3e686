/*
 * Sends the launch on to the scene "videoStart", and loads nothing when that scene is already the
 * active one.
 */
#include "startup/start_scene.h"

#include "platform/log.h"
#include "platform/scene_manager.h"

namespace ostrada {

void StartScene::Initialize() {
  constexpr const char* kFirstScene = "videoStart";
  Log::Info("StartScene Initialize");
  Log::Info("StartScene Initialize {}", kFirstScene);
  if (SceneManager::ActiveScene() != kFirstScene) SceneManager::LoadScene(kFirstScene);
}

}  // namespace ostrada
