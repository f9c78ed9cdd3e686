#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ordered_map.h"
#include "platform/scene.h"
#include "streaming/trees/separate_tree.h"

namespace ostrada {

class AssetBundleInfo;
class SceneDetectorBase;
class SceneObjectLoadController;
class TestSceneObject;

/// The streaming root. Scripts hand it the world's objects; once a second it asks the load controller what the main
/// camera has reached and left, and makes, hides and destroys the instances below itself. The scripts hear of each
/// through `Game.quadTreeOnShow` and `Game.quadTreeOnHide`.
class QuadTreeMonoBehaviour : public Behaviour {
 public:
  using Item = std::shared_ptr<TestSceneObject>;

  void Start() override { FindDetector(); }
  void Update() override;
  void OnDestroy() override;

  /// The first pass follows in a second. A later call adds its objects to the tree of the first, and makes each of them
  /// forget its instance.
  void SetObject(const Bounds& world, std::vector<Item> objects);

  std::string desc;                 ///< A note of the scene's author.
  std::string path = "object.bin";  ///< The data file that the scripts should load.
  bool asyn = false;
  TreeType treeType = TreeType::LinearQuadTree;
  bool IsLoadLua = true;  ///< Whether the scripts are told.

  std::optional<std::vector<Item>> loadObjects;  ///< Of the last `SetObject`. Without them no pass runs.
  Bounds bounds;
  std::shared_ptr<SceneDetectorBase> detector;
  Ref<SceneObjectLoadController> m_Controller;
  float delay = 0;             ///< Seconds until the next pass.
  OrderedSet<Item> hideCache;  ///< Hidden objects that still have their instances, oldest first.
  Ref<Transform> target;       ///< Hidden instances far from it are destroyed. The main camera, unless set.

 private:
  void FindDetector();
  void CopyWorldOffset();
  void RunPass();
  void Hide(const Item& object);
  void Show(const Item& object);
  void RequestBundle(const Item& object);
  void OnBundleLoaded(const Item& object, AssetBundleInfo& bundle);
  void DestroyFarInstances();
};

}  // namespace ostrada
