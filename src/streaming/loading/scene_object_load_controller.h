#pragma once

#include <deque>
#include <memory>
#include <queue>
#include <vector>

#include "platform/scene.h"
#include "streaming/detectors/detector.h"
#include "streaming/loading/priority_queue.h"
#include "streaming/trees/scene_object.h"
#include "streaming/trees/separate_tree.h"

namespace ostrada {

/// Decides which streamed objects are shown. An object that the detector meets is shown. One that it has left waits on
/// a removal queue, so that nothing flickers at the edge; once enough wait, those met most often are hidden.
class SceneObjectLoadController : public Behaviour {
 public:
  /// When `maxCreateCount` objects wait for removal, objects are hidden until `minCreateCount` remain. With `asyn`,
  /// showing and hiding are spread over frames. Only the first call has an effect.
  void Init(Vector3 center, Vector3 size, bool asyn, int maxCreateCount, int minCreateCount, TreeType treeType,
            int quadTreeDepth = kDefaultDepth);
  void Init(Vector3 center, Vector3 size, bool asyn, TreeType treeType);

  /// Shows the object at once when the detector of the last query meets it.
  void AddSceneBlockObject(std::shared_ptr<ISceneObject> obj);

  /// One streaming pass. It does nothing while the detector stands still; it is taken to have started at the origin.
  void RefreshDetector(const std::shared_ptr<const IDetector>& detector);

  void OnDestroy() override;

  void SetRoot(Ref<Transform> root) { m_parent = std::move(root); }

  Ref<Transform> m_parent;  ///< Objects are shown under it; under this component's own node when asynchronous.

 private:
  static constexpr int kDefaultDepth = 20;

  struct SceneObjectWeightComparer {
    bool operator()(const SceneObject* x, const SceneObject* y) const { return x->Weight() > y->Weight(); }
  };

  void OnDetected(SceneObject& item);
  void MarkOutOfBounds();
  void HideHeaviest();
  void CreateObject(SceneObject& item);
  void DestroyObject(SceneObject& item);
  void ProcessObjectAsyn(SceneObject& item, CreatingProcessFlag task);
  void StartTasks();
  Routine RunTasks();

  std::deque<SceneObject> items_;  ///< What every pointer below points to.
  std::unique_ptr<ISeparateTree> m_Tree;
  std::vector<SceneObject*> m_LoadedObjectLinkedList;  ///< Shown and not waiting for removal; the newest last.

  /// May also hold objects that were met again or hidden since: those are dropped when they come out.
  PriorityQueue<SceneObject*, SceneObjectWeightComparer> m_PreDestroyObjectQueue;
  std::size_t m_MaxCreateCount = 0;
  std::size_t m_MinCreateCount = 0;

  bool m_Asyn = false;
  std::queue<SceneObject*> m_ProcessTaskQueue;
  RoutineHandle task_routine_;

  std::shared_ptr<const IDetector> m_CurrentDetector;
  Vector3 m_OldRefreshPosition{0};
  Vector3 m_OldDestroyRefreshPosition{0};
};

}  // namespace ostrada
