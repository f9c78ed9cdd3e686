/*
 * Turns the load controller's decisions into instances in the scene. SetObject fills the
 * controller's tree, and Update then runs a pass about once a second: RefreshDetector compares the
 * detector with the tree, the objects concerned queue themselves on QuadDataCache, and the pass
 * empties that cache, hides before shows. A hidden instance is kept in hideCache, from where it is
 * either activated again or destroyed once it is far from target. A bundle may arrive after the
 * pass that asked for it, so hide_was_last is checked again at that point.
 */
#include "streaming/loading/quad_tree_mono_behaviour.h"

#include <ranges>

#include "asset_bundles/asset_bundle_info.h"
#include "asset_bundles/asset_bundle_manager.h"
#include "framework/core/util.h"
#include "platform/describe.h"
#include "platform/render/camera.h"
#include "platform/time.h"
#include "streaming/detectors/scene_transform_ex_detector.h"
#include "streaming/game_root.h"
#include "streaming/loading/quad_data_cache.h"
#include "streaming/loading/scene_object_load_controller.h"
#include "streaming/loading/test_scene_object.h"

namespace ostrada {
namespace {

using Item = QuadTreeMonoBehaviour::Item;

constexpr float kSecondsBetweenPasses = 1;

/// Nearer than this, turning back costs an activation instead of a load.
constexpr float kDestroyDistance = 100;

/// What goes wrong with one object, in the scripts or in its data, does not cost the others their turn.
template <class Step>
void ForEach(const std::optional<std::vector<Item>>& objects, Step step) {
  if (!objects) return;
  for (const Item& object : *objects) Guard([&] { step(object); });
}

Ref<GameObject> NewMarker(const TestSceneObject& object) {
  const Ref<GameObject> marker = GameObject::New(object.m_name.OrEmpty());
  // Without a tag of its own the marker keeps the one that GameObject::New gave it.
  if (object.m_tag) marker->SetTag(object.m_tag.OrEmpty());
  return marker;
}

}  // namespace

void QuadTreeMonoBehaviour::FindDetector() {
  const Ref<Camera> camera = Camera::Main();
  const Ref<SceneTransformExDetector> carrier = camera ? camera->GetComponent<SceneTransformExDetector>() : nullptr;
  // The detector is shared with the carrier, not copied, so the box moves along with the camera.
  // If no carrier is found, a detector found earlier stays in place.
  if (carrier) detector = carrier->detector;
}

void QuadTreeMonoBehaviour::SetObject(const Bounds& world, std::vector<Item> objects) {
  // Scripts may call this before Start has run, or Start may have come before the camera had its
  // detector.
  if (!detector) FindDetector();
  Log::Info("四叉树数据量 = {}", objects.size());
  // Drops requests left over from earlier objects. This has to come before the loop below, because
  // AddSceneBlockObject can queue a show at once.
  QuadDataCache::GetInstance()->Clean();
  bounds = world;
  loadObjects = std::move(objects);

  m_Controller = GetComponent<SceneObjectLoadController>();
  if (!m_Controller) {
    m_Controller = Owner().AddComponent<SceneObjectLoadController>();
    // Only a controller made here gets this node as its parent; one that was already on the object
    // keeps its own m_parent.
    m_Controller->SetRoot(Node());
  }
  m_Controller->Init(bounds.center, bounds.Size(), asyn, treeType);
  for (const Item& object : *loadObjects) {
    // With both cleared, the object's next show goes by m_ResPath: it makes a marker or asks for
    // the bundle.
    object->m_prefab = nullptr;
    object->m_LoadedPrefab = nullptr;
    m_Controller->AddSceneBlockObject(object);
  }
  delay = kSecondsBetweenPasses;
}

void QuadTreeMonoBehaviour::OnDestroy() {
  loadObjects.reset();
  hideCache.clear();
}

void QuadTreeMonoBehaviour::Update() {
  CopyWorldOffset();
  if (!loadObjects) return;
  delay -= Time::Delta();
  if (delay > 0) return;
  RunPass();
  // Time past the due moment is not carried over: with 0.1 seconds left and a frame of 0.5, one
  // pass runs and the next is due a full second later.
  delay = kSecondsBetweenPasses;  // not reached when the pass fails, so the next frame tries again
}

void QuadTreeMonoBehaviour::CopyWorldOffset() {
  // Runs every frame and ahead of the pass, so that RefreshDetector gets a detector whose offset
  // is already set.
  const Ref<GameRoot> root = GameRoot::Instance();
  if (!detector || !root) return;
  detector->OffsetX = root->Offset().x;
  detector->OffsetY = root->Offset().y;
  detector->OffsetZ = root->Offset().z;
}

/// Hides what the camera left behind, then shows what it reached.
void QuadTreeMonoBehaviour::RunPass() {
  if (!detector || loadObjects->empty()) {
    // Requests already on QuadDataCache stay there until a pass gets beyond this point.
    return Log::Info("{} = {} objects", detector ? "SceneTransformDetector" : "", loadObjects->size());
  }
  // Without asyn, the requests this causes are on the cache when the call returns and are handled
  // in this same pass. With asyn, a routine makes them over several frames, and a later pass may
  // be the one to handle them.
  if (m_Controller) m_Controller->RefreshDetector(detector);
  const auto requests = QuadDataCache::GetInstance();
  // Hides first, so that an object hidden and shown again ends up shown.
  ForEach(requests->CacheHide(), [this](const Item& object) { Hide(object); });
  ForEach(requests->Cache(), [this](const Item& object) { Show(object); });
  DestroyFarInstances();
}

void QuadTreeMonoBehaviour::Hide(const Item& object) {
  // Nothing has been made yet. If a bundle is still loading, OnBundleLoaded sees hide_was_last and
  // makes no instance.
  if (!object->m_LoadedPrefab) return;
  // The insert must come first, since it also records the object. When the object was there
  // before, ActiveSelf decides: an inactive instance needs nothing more, while one that was
  // activated by other means is hidden again and the scripts are told again.
  const bool is_hidden_already = !hideCache.insert(object) && !object->m_LoadedPrefab->ActiveSelf();
  if (is_hidden_already) return;
  object->m_LoadedPrefab->SetActive(false);
  if (IsLoadLua) Util::CallMethod("Game", "quadTreeOnHide", object);
}

void QuadTreeMonoBehaviour::Show(const Item& object) {
  // A script that was told of an earlier object may have replaced the scene.
  if (object->hide_was_last || IsDestroyed()) return;
  // Has to happen before DestroyFarInstances ends the pass, or an instance just shown could be
  // destroyed as a hidden one.
  hideCache.erase(object);
  if (object->m_LoadedPrefab) {
    object->m_LoadedPrefab->SetActive(true);
  } else if (!object->m_ResPath) {
    object->m_LoadedPrefab = NewMarker(*object);
    object->PlaceInstance(Node());
  } else if (object->m_prefab) {
    // Reached when a template is there but no instance, for example after Instantiate gave nothing
    // in OnBundleLoaded. SetPrefab tells the scripts itself, hence the return past the call below.
    return object->SetPrefab(object->m_prefab, Node(), IsLoadLua);
  } else {
    // Nothing is visible yet, so the scripts are told in OnBundleLoaded instead.
    return RequestBundle(object);
  }
  if (IsLoadLua) Util::CallMethod("Game", "quadTreeOnShow", object);
}

void QuadTreeMonoBehaviour::RequestBundle(const Item& object) {
  // The callback holds the object by shared_ptr, which keeps it alive until the bundle arrives,
  // but the root by a Ref, which is tested because the root may have been destroyed meanwhile.
  AssetBundleManager::Instance().Load(object->m_ResPath.OrEmpty(),
                                      [root = Ref(*this), object](const std::shared_ptr<AssetBundleInfo>& bundle) {
                                        if (root && bundle) root->OnBundleLoaded(object, *bundle);
                                      });
}

void QuadTreeMonoBehaviour::OnBundleLoaded(const Item& object, AssetBundleInfo& bundle) {
  // The object may have been left while its bundle loaded, or a second request for it (show, hide,
  // show) may already have made the instance.
  if (object->hide_was_last || object->m_LoadedPrefab || !bundle.mainObject()) return;
  object->m_prefab = bundle.mainObject();
  object->m_LoadedPrefab = bundle.Instantiate();
  if (!object->m_LoadedPrefab) return;
  object->PlaceInstance(Node());
  if (IsLoadLua) Util::CallMethod("Game", "quadTreeOnShow", object, Ref(Node()));
}

void QuadTreeMonoBehaviour::DestroyFarInstances() {
  // Looked up again whenever target is null, so a camera that appears later is still picked up.
  if (!target && Camera::Main()) target = Camera::Main()->Node();
  if (!target) return;
  // A copy, because the loop erases from hideCache as it goes.
  const std::vector<Item> hidden(hideCache.begin(), hideCache.end());
  for (const Item& object : hidden | std::views::reverse) {
    if (object->m_LoadedPrefab) {
      // The limit itself counts as far: an instance at (60, 0, 80) from the target is exactly 100
      // away and is destroyed.
      if (glm::distance(object->m_LoadedPrefab->Node().Position(), target->Position()) < kDestroyDistance) continue;
      Destroy(std::exchange(object->m_LoadedPrefab, nullptr));
      // The template goes with the instance, so the next show requests the bundle again.
      object->m_prefab = nullptr;
    }
    // Also drops entries that have no instance left, such as objects that a later SetObject made
    // forget theirs.
    hideCache.erase(object);
  }
}

void Describe(TypeBuilder<QuadTreeMonoBehaviour>& type) {
  using Root = QuadTreeMonoBehaviour;
  // Scripts get a copy: changing that list has no effect on hideCache until it is assigned back,
  // and the assignment drops duplicates.
  const auto hidden = [](const Root& root) { return std::vector<Item>(root.hideCache.begin(), root.hideCache.end()); };
  const auto set_hidden = [](Root& root, const std::vector<Item>& objects) {
    root.hideCache.clear();
    for (const Item& object : objects) root.hideCache.insert(object);
  };
  type.About(
          "The streaming root: once a second it shows the streamed objects near the main camera, hides those it has left, and tells the scripts.")
      .Base<Behaviour>()
      .Field("desc", &Root::desc)
      .Note("A note of the scene's author.")
      .Field("path", &Root::path)
      .Note("The data file that the scripts should load; the root does not read it.")
      .Field("bounds", &Root::bounds)
      .Note("The world's box of the last SetObject.")
      .Field("asyn", &Root::asyn)
      .Note("Shows and hides over frames instead of at once; only the first SetObject takes it.")
      .Field("treeType", &Root::treeType)
      .Note("Only the first SetObject takes it.")
      .Field("target", &Root::target)
      .Note("Hidden instances {} units or more from it are destroyed; the main camera's node unless set.",
            kDestroyDistance)
      .Field("IsLoadLua", &Root::IsLoadLua)
      .Note(
          "Whether Game.quadTreeOnShow and Game.quadTreeOnHide are called, with the object (and the root's node as its bundle arrives).")
      .Property("loadObjects", &Root::loadObjects)
      .Note("The objects of the last SetObject; nil until then, and no pass runs.")
      .Property("detector", &Root::detector)
      .Note(
          "The main camera's box detector, found in the root's first frame and at SetObject; without it a pass only logs.")
      .Property("m_Controller", &Root::m_Controller)
      .Note("The load controller on its object, added by the first SetObject if need be.")
      .Property("delay", &Root::delay)
      .Note("Seconds until the next pass.")
      .Property("hideCache", hidden, set_hidden)
      .Note("The hidden objects that still have their instances, oldest first.")
      .Method("SetObject", &Root::SetObject)
      .Parameters("bounds", "objs")
      .Note("The first pass follows a second later, and finds nothing until the camera has left the origin.");
}
OSTRADA_REGISTER(QuadTreeMonoBehaviour);

}  // namespace ostrada
