#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/event.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"

namespace ostrada {

/// Loads scenes in the background. Every scene that arrives, whoever asked for it, becomes the active one and is handed
/// to the pending callback.
class SceneMaker : public Behaviour {
 public:
  using SceneLoadedOnComplete = std::function<void(const std::string& scene)>;

  /// The shared loader, on an object that is kept across scenes. Made on first use, and again once destroyed.
  static Ref<SceneMaker> Instance();

  void Awake() override;
  void OnDestroy() override { scene_loaded_ = {}; }

  /// Starts the load, and replaces the pending callback. Asked for `Current` again, it does nothing and returns null.
  std::shared_ptr<SceneLoad> AddScene(const std::string& name, SceneLoadedOnComplete on_complete, LoadSceneMode mode);

  std::string Current;  ///< The scene last asked for, also after it has arrived.
  SceneLoadedOnComplete OnComplete;

 private:
  void OnSceneLoaded(const std::string& name);

  Subscription scene_loaded_;
};

}  // namespace ostrada
