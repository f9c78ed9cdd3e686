#include "streaming/trees/scene_tree.h"

#include "streaming/detectors/bounds_ex.h"
#include "streaming/trees/scene_object.h"

namespace ostrada {
namespace {

/// One node holds an item, so its store needs only one key.
constexpr std::uint32_t kKey = 0;

}  // namespace

SceneTree::SceneTree(Vector3 center, Vector3 size, int maxDepth, bool ocTree)
    : m_MaxDepth(maxDepth), division_{ocTree}, m_Bounds(Bounds::FromSize(center, size)) {
  CreateNode();
}

SceneTree::SceneTreeNode SceneTree::CreateNode() {
  m_ChildNodes.resize(m_ChildNodes.size() + division_.ChildCount(), kNoChild);
  m_ObjectLists.emplace_back();
  return m_ObjectLists.size() - 1;
}

template <class OnMissing>
SceneTree::SceneTreeNode SceneTree::GetContainerNode(const ostrada::Bounds& bounds, OnMissing missing) const {
  const Vector3 max = bounds.Max();
  SceneTreeNode node = kRoot;
  ostrada::Bounds cell = m_Bounds;
  for (int depth = 0; depth < m_MaxDepth; ++depth) {
    // Only one child can be the first to contain the box: the lower on each axis, unless the box reaches beyond it.
    const glm::ivec3 side(glm::greaterThan(max, cell.center));
    cell = division_.ChildBox(cell, side);
    if (!BoundsEx::IsBoundsContainsAnotherBounds(cell, bounds)) break;
    const std::size_t slot = SlotOf(node, division_.Child(side));
    const SceneTreeNode child = m_ChildNodes[slot] != kNoChild ? m_ChildNodes[slot] : missing(slot);
    if (child == kNoChild) break;
    node = child;
  }
  return node;
}

SceneTree::SceneTreeNode SceneTree::NodeFor(const SceneObject& item) const {
  return GetContainerNode(item.Bounds(), [](std::size_t) { return kNoChild; });
}

void SceneTree::Add(SceneObject& item) {
  const ostrada::Bounds bounds = item.Bounds();
  const SceneTreeNode node = GetContainerNode(bounds, [this](std::size_t slot) {
    const SceneTreeNode child = CreateNode();
    return m_ChildNodes[slot] = child;
  });
  if (!m_ObjectLists[node].Contains(item, kKey)) m_ObjectLists[node].Insert(item, bounds, kKey);
}

void SceneTree::Clear() {
  for (ItemList& list : m_ObjectLists) list.Clear();
}

bool SceneTree::Contains(const SceneObject& item) const { return m_ObjectLists[NodeFor(item)].Contains(item, kKey); }

void SceneTree::Remove(SceneObject& item) {
  if (m_ObjectLists[NodeFor(item)].Remove(item, kKey)) item.ClearNodes();
}

// The lists lie scattered in memory. Finding them all before reading any lets the processor fetch them side by side.
void SceneTree::Trigger(const IDetector& detector, const TriggerHandle& handle) {
  if (!handle) return;
  const TreeQuery query(detector, handle);
  reached_.clear();
  if (detector.UseCameraCulling()) {
    ReachByCamera(kRoot, m_Bounds, query, TreeCullingCode::Of(m_Bounds, detector));
  } else if (detector.IsDetected(m_Bounds)) {
    ReachByBox(kRoot, m_Bounds, query);
  }
  for (const ItemList* list : reached_) list->Prefetch();
  for (ItemList* list : reached_) list->Trigger(query);
}

void SceneTree::ReachByBox(SceneTreeNode node, const ostrada::Bounds& cell, const TreeQuery& query) {
  std::uint32_t children = 0;
  for (int i = 0; i < division_.ChildCount(); ++i) children |= (m_ChildNodes[SlotOf(node, i)] != kNoChild) << i;
  if (children) children &= query.DetectChildren(cell.center, division_.ocTree);
  // The walk would wait for each child in turn; asked for all at once, memory fetches them side by side.
  for (std::uint32_t each = children; each; each &= each - 1) {
    __builtin_prefetch(&m_ChildNodes[SlotOf(m_ChildNodes[SlotOf(node, std::countr_zero(each))], 0)]);
  }
  for (; children; children &= children - 1) {
    const int i = std::countr_zero(children);
    ReachByBox(m_ChildNodes[SlotOf(node, i)], division_.ChildBox(cell, division_.Side(i)), query);
  }
  Reach(node);
}

void SceneTree::ReachByCamera(SceneTreeNode node, const ostrada::Bounds& cell, const TreeQuery& query,
                              const TreeCullingCode& code) {
  if (code.IsCulled()) return;
  Reach(node);
  const CullingLattice lattice(cell, code, division_, query.detector);
  for (int i = 0; i < division_.ChildCount(); ++i) {
    const SceneTreeNode child = m_ChildNodes[SlotOf(node, i)];
    if (child != kNoChild) ReachByCamera(child, division_.ChildBox(cell, division_.Side(i)), query, lattice.OfChild(i));
  }
}

void SceneTree::Reach(SceneTreeNode node) { __builtin_prefetch(reached_.emplace_back(&m_ObjectLists[node])); }

}  // namespace ostrada
