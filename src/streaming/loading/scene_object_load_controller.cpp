/*
 * Decides when each streamed object is to be shown or hidden, by following its Flag from one query
 * of the tree to the next. RefreshDetector lets the tree report what the detector meets to
 * OnDetected, after which MarkOutOfBounds picks out the loaded objects that were not met and puts
 * them on the removal queue. HideHeaviest later takes entries off that queue. CreateObject and
 * DestroyObject carry the decision out, directly or through a task queue that RunTasks works off
 * over several frames. The tree, the list and both queues hold bare pointers into items_.
 */
#include "streaming/loading/scene_object_load_controller.h"

#include <algorithm>
#include <ranges>
#include <utility>

#include "platform/describe.h"

namespace ostrada {
namespace {

// With these two values, 25 waiting entries start a removal that takes out ten and stops at 15.
constexpr int kDefaultMaxCreateCount = 25;
constexpr int kDefaultMinCreateCount = 15;

}  // namespace

void SceneObjectLoadController::Init(Vector3 center, Vector3 size, bool asyn, int maxCreateCount, int minCreateCount,
                                     TreeType treeType, int quadTreeDepth) {
  if (m_Tree) return;
  m_Tree = MakeTree(treeType, center, size, quadTreeDepth);
  m_Asyn = asyn;
  m_MaxCreateCount = std::max(0, maxCreateCount);
  // The maximum is settled first because std::clamp needs a lower bound no greater than the upper.
  // A call with 10 and 30 gives 10 and 10; one with -5 and 3 gives 0 and 0.
  m_MinCreateCount = std::clamp<int>(minCreateCount, 0, m_MaxCreateCount);
}

void SceneObjectLoadController::Init(Vector3 center, Vector3 size, bool asyn, TreeType treeType) {
  Init(center, size, asyn, kDefaultMaxCreateCount, kDefaultMinCreateCount, treeType);
}

void SceneObjectLoadController::OnDestroy() {
  // Everything that points into items_ goes before items_ itself. A null m_Tree also makes later
  // calls of AddSceneBlockObject and RefreshDetector return at once.
  m_Tree = nullptr;
  m_ProcessTaskQueue = {};
  m_LoadedObjectLinkedList = {};
  // Spelled out because the queue's constructor is explicit, which rules out assigning empty
  // braces.
  m_PreDestroyObjectQueue = decltype(m_PreDestroyObjectQueue)();
  items_.clear();
}

void SceneObjectLoadController::AddSceneBlockObject(std::shared_ptr<ISceneObject> obj) {
  if (!m_Tree || !obj) return;
  // A deque leaves its elements where they are when it grows at the end, so the pointers held
  // elsewhere stay valid; a vector would move them.
  SceneObject& item = items_.emplace_back(std::move(obj));
  m_Tree->Add(item);
  if (m_CurrentDetector && m_CurrentDetector->IsDetected(item.Bounds())) CreateObject(item);
}

void SceneObjectLoadController::RefreshDetector(const std::shared_ptr<const IDetector>& detector) {
  if (!m_Tree || !detector) return;
  StartTasks();  // again, if they were cut short by this object being deactivated
  const Vector3 position = detector->Position();
  if (position != m_OldRefreshPosition) {
    m_OldRefreshPosition = position;
    m_CurrentDetector = detector;
    m_Tree->Trigger(*detector, [this](SceneObject& item) { OnDetected(item); });
    MarkOutOfBounds();
  }
  const std::size_t waiting = m_PreDestroyObjectQueue.Count();
  // The last test matters when both counts are equal: with 15 and 15, a queue of 15 has nothing to
  // give up. The count includes outdated entries, so fewer objects may be hidden than entries
  // removed.
  if (position != m_OldDestroyRefreshPosition && waiting >= m_MaxCreateCount && waiting > m_MinCreateCount) {
    m_OldDestroyRefreshPosition = position;
    HideHeaviest();
  }
}

void SceneObjectLoadController::OnDetected(SceneObject& item) {
  switch (item.Flag) {
    case CreateFlag::None:
      CreateObject(item);
      break;
    case CreateFlag::OutofBounds:
      // Still shown, since its removal was never carried out, so it rejoins the list without
      // another OnShow. Its entry on the removal queue stays and is skipped by HideHeaviest.
      m_LoadedObjectLinkedList.push_back(&item);
      break;
    case CreateFlag::Old:
      // Counts at most once per query, because a second meeting in the same query finds New.
      item.SetWeight(item.Weight() + 1);
      break;
    case CreateFlag::New:  // met in another cell a moment ago
      break;
  }
  item.Flag = CreateFlag::New;
}

void SceneObjectLoadController::MarkOutOfBounds() {
  for (SceneObject*& item : m_LoadedObjectLinkedList | std::views::reverse) {
    if (item->Flag != CreateFlag::Old) {
      // Met in this query, or created since the last one. Old is the starting point for the next
      // query: if nothing turns it back to New, the object is taken as left. So an object goes
      // from New to Old in the query that meets it, and from Old to OutofBounds in the next one
      // that does not.
      item->Flag = CreateFlag::Old;
      continue;
    }
    item->Flag = CreateFlag::OutofBounds;
    if (m_MinCreateCount == 0) {
      DestroyObject(*item);
    } else {
      m_PreDestroyObjectQueue.Push(item);
    }
    // Only empties the slot, as item is a reference into the list; erasing here would disturb the
    // iteration.
    item = nullptr;
  }
  std::erase(m_LoadedObjectLinkedList, nullptr);
}

void SceneObjectLoadController::HideHeaviest() {
  while (m_PreDestroyObjectQueue.Count() > m_MinCreateCount) {
    SceneObject& item = *m_PreDestroyObjectQueue.Pop();
    // An entry may be outdated: the object was met again, or was queued twice and already hidden
    // through its other entry, which left its flag at None.
    if (item.Flag == CreateFlag::OutofBounds) DestroyObject(item);
  }
}

void SceneObjectLoadController::CreateObject(SceneObject& item) {
  m_LoadedObjectLinkedList.push_back(&item);
  item.Flag = CreateFlag::New;
  if (m_Asyn) return ProcessObjectAsyn(item, CreatingProcessFlag::IsPrepareCreate);
  item.OnShow(m_parent.Get());
}

void SceneObjectLoadController::DestroyObject(SceneObject& item) {
  // The flag changes before the hide has run, so with m_Asyn it states what is wanted, not what is
  // on screen.
  item.Flag = CreateFlag::None;
  if (m_Asyn) return ProcessObjectAsyn(item, CreatingProcessFlag::IsPrepareDestroy);
  item.OnHide();
}

// Shows and hides alternate, so a task that is still pending is the opposite one, and the two cancel out.
void SceneObjectLoadController::ProcessObjectAsyn(SceneObject& item, CreatingProcessFlag task) {
  if (item.ProcessFlag != CreatingProcessFlag::None) {
    // The pointer stays on the queue, and RunTasks passes over it on finding None. If another
    // request follows before that, the object is queued twice: the first entry does the work and
    // the second finds None.
    item.ProcessFlag = CreatingProcessFlag::None;
    return;
  }
  item.ProcessFlag = task;
  m_ProcessTaskQueue.push(&item);
  StartTasks();
}

void SceneObjectLoadController::StartTasks() {
  // One routine at a time is enough, since it also picks up tasks added while it runs.
  if (m_ProcessTaskQueue.empty() || task_routine_.IsRunning() || !Owner().ActiveInHierarchy()) return;
  task_routine_ = StartRoutine(RunTasks());
}

Routine SceneObjectLoadController::RunTasks() {
  while (!m_ProcessTaskQueue.empty()) {
    SceneObject& item = *m_ProcessTaskQueue.front();
    m_ProcessTaskQueue.pop();
    // Cleared before the call, so that a request made from now on is queued as a new task and does
    // not cancel one already under way.
    const CreatingProcessFlag task = std::exchange(item.ProcessFlag, CreatingProcessFlag::None);
    if (task == CreatingProcessFlag::IsPrepareDestroy) {
      item.OnHide();
      // The item is not touched after the wait, as OnDestroy may have emptied items_ by then.
      co_await EndOfFrame();
    } else if (task == CreatingProcessFlag::IsPrepareCreate && item.OnShow(&Node())) {
      // Only a show that returns true costs a frame. TestSceneObject returns false, so a run of
      // such shows is done without a wait.
      co_await EndOfFrame();
    }
  }
}

void Describe(TypeBuilder<TreeType>& type) {
  type.About("The kinds of tree that the load controller can keep the streamed objects in.")
      .Constant("LinearQuadTree", TreeType::LinearQuadTree)
      .Note("The default: a grid of cells across x and z, each as tall as the world.")
      .Constant("LinearOcTree", TreeType::LinearOcTree)
      .Note("A grid of cells across x, y and z.")
      .Constant("QuadTree", TreeType::QuadTree)
      .Note("A tree of nodes, each divided in x and z.")
      .Constant("OcTree", TreeType::OcTree)
      .Note("A tree of nodes, each divided in x, y and z.");
}
OSTRADA_REGISTER(TreeType);

void Describe(TypeBuilder<SceneObjectLoadController>& type) {
  type.About(
          "Decides which streamed objects are shown: those that the detector meets; those it has left wait, so that nothing flickers at the edge.")
      .Base<Behaviour>()
      .Field("m_parent", &SceneObjectLoadController::m_parent)
      .Note(
          "The parent offered to each object shown; TestSceneObject ignores it, and the streaming root places the instances.");
}
OSTRADA_REGISTER(SceneObjectLoadController);

}  // namespace ostrada
