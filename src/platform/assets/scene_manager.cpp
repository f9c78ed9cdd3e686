/*
 * Loads scenes from the package and keeps track of which are loaded and which one is active. Both
 * ways of loading end in `Scenes::Enter`: `LoadScene` reads, parses and enters within the call,
 * while `LoadSceneAsync` parses in the background and queues the result for `EnterArrived`, which
 * runs in the input phase of a frame. The state lives in one `Scenes` singleton that the static
 * methods share.
 */
#include "platform/scene_manager.h"

#include <algorithm>
#include <deque>

#include <nlohmann/json.hpp>

#include "platform/application.h"
#include "platform/assets/scene_file.h"
#include "platform/background_job.h"
#include "platform/describe.h"
#include "platform/scene/world.h"
#include "platform/singleton.h"

namespace ostrada {
namespace {

std::string PathOf(const std::string& name) { return fmt::format("{}{}.scene", SceneManager::kFolder, name); }

Bytes ReadScene(const std::string& name) {
  const Ref<AssetBundle> bundle = Resources::Bundle();
  // A missing bundle and a missing file end in the same error.
  if (auto content = bundle ? bundle->ReadFile(PathOf(name)) : std::nullopt) return *std::move(content);
  throw Error("the package has no scene \"{}\"", name);
}

struct Scenes {
  // Built by position in `LoadSceneAsync`, so the order of the members matters.
  struct Pending {
    std::string name;
    LoadSceneMode mode;
    BackgroundJob<Json> parsing;
    std::shared_ptr<SceneLoad> load;
  };

  void Enter(const std::string& name, LoadSceneMode mode, const Json& scene) {
    // Built before anything is torn down: if this throws, the present objects and the bookkeeping
    // stay as they were.
    const std::vector<GameObject*> roots = BuildScene(scene, {*Resources::Bundle(), PathOf(name)});
    if (mode == LoadSceneMode::Single) {
      // The new roots already exist at this point, which is why they are passed along.
      World::Current().DestroySceneObjects(roots);
      loaded.clear();
      active = name;
    }
    // A scene that is added twice is listed twice.
    loaded.push_back(name);
    // Comes after the bookkeeping, so code that runs from here on sees the new names in `loaded`
    // and `active`.
    World::Activate(roots);
    scene_loaded.Raise(name);
  }

  void EnterArrived() {
    // Scenes enter in the order of their requests: if A is still parsing and B is done, B waits,
    // and both may enter in the same frame later.
    while (!pending.empty() && pending.front().parsing.IsDone()) {
      Pending arrived = std::move(pending.front());
      // Taken off the queue before `Enter`, whose listeners may request another scene and so
      // change `pending`.
      pending.pop_front();
      arrived.load->is_done = true;
      Guard([&] { Enter(arrived.name, arrived.mode, arrived.parsing.Take()); });
    }
  }

  std::string active;
  std::vector<std::string> loaded;
  std::deque<Pending> pending;
  Event<const std::string&> scene_loaded;
  // Declared last, so it is destroyed before the members that its callback uses. The callback
  // holds `this`, so the struct must not move.
  Subscription each_frame = Application::On(FramePhase::Input).Subscribe([this] { EnterArrived(); });
};

}  // namespace

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  // Does not wait for queued loads; a scene requested earlier with `LoadSceneAsync` may still
  // enter after this one.
  Singleton<Scenes>().Enter(name, mode, ParseJson(AsText(ReadScene(name)), PathOf(name)));
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  // The file is read here, in the caller, so an unknown name throws before anything is queued. The
  // job owns its copies of the content and path.
  BackgroundJob<Json> parsing(
      [content = ReadScene(name), path = PathOf(name)] { return ParseJson(AsText(content), path); });
  // The queue and the caller share the `SceneLoad`, which is how the caller sees `is_done` change.
  return Singleton<Scenes>().pending.emplace_back(name, mode, std::move(parsing), std::make_shared<SceneLoad>()).load;
}

// Refers to the live string, so its text changes when another scene becomes active.
const std::string& SceneManager::ActiveScene() { return Singleton<Scenes>().active; }

void SceneManager::SetActiveScene(const std::string& name) {
  Scenes& scenes = Singleton<Scenes>();
  if (std::ranges::count(scenes.loaded, name) == 0) throw Error("the scene \"{}\" is not loaded", name);
  scenes.active = name;
}

Event<const std::string&>& SceneManager::SceneLoaded() { return Singleton<Scenes>().scene_loaded; }

void Describe(TypeBuilder<LoadSceneMode>& type) {
  type.About("Whether a scene replaces the present one or joins it.")
      .Constant("Single", LoadSceneMode::Single)
      .Note("Destroys every object that is not kept across scenes, and becomes the active scene.")
      .Constant("Additive", LoadSceneMode::Additive);
}
OSTRADA_REGISTER_ENGINE(LoadSceneMode);

void Describe(TypeBuilder<SceneLoad>& type) {
  type.About("A scene load under way, which a script may poll.")
      .ReadOnly("isDone", &SceneLoad::is_done)
      .Note(
          "True once the scene has arrived, at the start of a frame; also when it was malformed and nothing was loaded.");
}
OSTRADA_REGISTER_ENGINE(SceneLoad);

void Describe(TypeBuilder<SceneManager>& type) {
  type.About("Loads the package's scenes, \"Assets/Scenes/<name>.scene\", and tells when one has arrived.")
      .StaticMethod("LoadSceneAsync", SceneManager::LoadSceneAsync, Defaults(LoadSceneMode::Single))
      .Parameters("name", "mode")
      .Note(
          "Read in the background; it arrives at the start of a later frame. An unknown name raises at once; a malformed scene leaves the present one.")
      .StaticProperty("activeScene", SceneManager::ActiveScene)
      .Note("The name of the scene; empty before the first.")
      .StaticProperty("sceneLoaded", SceneManager::SceneLoaded)
      .Parameters("name")
      .Note("Raised with the scene's name, once its components have been created and before their first-frame calls.");
}
OSTRADA_REGISTER_ENGINE(SceneManager);

}  // namespace ostrada
