/*
 * Keeps one shared loader that remembers the last requested scene and a single pending callback.
 * AddScene records both and starts the load; OnSceneLoaded runs for each scene that arrives,
 * activates it, and only then hands its name to the callback.
 */
#include "streaming/scene_maker.h"

#include <utility>

#include "platform/describe.h"
#include "platform/singleton.h"

namespace ostrada {

Ref<SceneMaker> SceneMaker::Instance() {
  // A reference to the shared slot, so that later calls see the object assigned below. A
  // replacement starts with an empty Current.
  Ref<SceneMaker>& m_instance = Singleton<Ref<SceneMaker>>();
  if (!m_instance) m_instance = NewPersistent<SceneMaker>("SceneMaker");
  return m_instance;
}

void SceneMaker::Awake() {
  // The handler holds a bare this, so it must not outlive the component; OnDestroy drops the
  // subscription.
  scene_loaded_ = SceneManager::SceneLoaded().Subscribe([this](const std::string& name) { OnSceneLoaded(name); });
}

std::shared_ptr<SceneLoad> SceneMaker::AddScene(const std::string& name, SceneLoadedOnComplete on_complete,
                                                LoadSceneMode mode) {
  // Compares with the last request, not with the active scene. The given callback is then dropped
  // uncalled, and the pending one stays.
  if (name == Current) return nullptr;
  auto load = SceneManager::LoadSceneAsync(name, mode);  // first, so that an unknown scene changes nothing
  Current = name;
  // After requests for A and then B, A's callback is gone, and if A arrives first, B's callback
  // receives "A".
  OnComplete = std::move(on_complete);
  return load;
}

void SceneMaker::OnSceneLoaded(const std::string& name) {
  SceneManager::SetActiveScene(name);
  // Taken out before it runs: it may ask for the next scene, with the next callback.
  if (const SceneLoadedOnComplete on_complete = std::exchange(OnComplete, nullptr)) on_complete(name);
}

void Describe(TypeBuilder<SceneMaker>& type) {
  type.About("Loads scenes in the background; every scene that arrives, whoever asked for it, becomes the active one.")
      .Base<Behaviour>()
      .StaticProperty("Instance", &SceneMaker::Instance)
      .Note("Made on first use, on an object that is kept across scenes, and made again once destroyed.")
      .Property("Current", &SceneMaker::Current)
      .Note("The scene last asked for through AddScene, also after it has arrived.")
      .Property("OnComplete", &SceneMaker::OnComplete)
      .Note("The pending callback: the next scene to arrive, whoever loads it, takes it and clears it.")
      .Method("AddScene", &SceneMaker::AddScene, Defaults(LoadSceneMode::Single))
      .Parameters("name", "onComplete", "mode")
      .Note(
          "Replaces OnComplete. Asked for Current, it does nothing and returns nil; an unknown scene raises \"the package has no scene …\".");
}
OSTRADA_REGISTER(SceneMaker);
OSTRADA_REGISTER_DELEGATE(
    "SceneMaker.SceneLoadedOnComplete", SceneMaker::SceneLoadedOnComplete, {"scene"},
    "Called in a later frame with the name of the scene that has arrived, once it is the active one.");

}  // namespace ostrada
