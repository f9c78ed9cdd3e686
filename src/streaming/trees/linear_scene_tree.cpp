#include "streaming/trees/linear_scene_tree.h"

#include <algorithm>

#include "streaming/trees/scene_object.h"

namespace ostrada {
namespace {

constexpr int kQuadTreeDepthLimit = 16;
constexpr int kOcTreeDepthLimit = 10;

/// Up to so many cells, a leaf is found by its key without a search. A leaf that holds nothing costs 40 bytes.
constexpr std::size_t kMostDenseCells = std::size_t{1} << 15;

}  // namespace

LinearSceneTree::LinearSceneTree(Vector3 center, Vector3 size, int maxDepth, Division division)
    : division_(division),
      m_MaxDepth(std::clamp(maxDepth, 0, division.ocTree ? kOcTreeDepthLimit : kQuadTreeDepthLimit)),
      m_Bounds(Bounds::FromSize(center, size)) {
  const std::size_t cells = std::size_t{1} << m_MaxDepth * (division.ocTree ? 3 : 2);
  if (cells <= kMostDenseCells) m_DenseNodes.resize(cells);
}

// The key grows by a digit at each level, so unlike one computed from a position it suffers from no rounding.
inline LinearSceneTree::Cell LinearSceneTree::Child(const Cell& cell, glm::ivec3 side) const {
  const std::uint32_t digit = division_.ocTree ? 4 * side.z + 2 * side.y + side.x : 2 * side.z + side.x;
  return {division_.ChildBox(cell.box, side), cell.depth + 1, cell.key * division_.ChildCount() + digit};
}

void LinearSceneTree::Add(SceneObject& item) {
  const ostrada::Bounds bounds = item.Bounds();
  if (m_Bounds.Intersects(bounds)) InsertToNode(item, {bounds, bounds.Min(), bounds.Max()}, {m_Bounds});
}

void LinearSceneTree::InsertToNode(SceneObject& item, const Extent& extent, Cell cell) {
  while (cell.depth < m_MaxDepth) {
    glm::ivec3 first(glm::lessThan(cell.box.center, extent.min));
    glm::ivec3 last(glm::lessThanEqual(cell.box.center, extent.max));
    if (!division_.ocTree) first.y = last.y = 0;
    if (first != last) {
      // In the order of the keys, which is the one in which the item's store takes them quickest.
      for (int z = first.z; z <= last.z; ++z) {
        for (int y = first.y; y <= last.y; ++y) {
          for (int x = first.x; x <= last.x; ++x) InsertToNode(item, extent, Child(cell, {x, y, z}));
        }
      }
      return;
    }
    cell = Child(cell, first);  // the one child that it meets, without a call
  }
  Leaf(cell.key).Insert(item, extent.bounds, cell.key);
}

bool LinearSceneTree::Contains(const SceneObject& item) const {
  return std::ranges::any_of(item.GetNodes(), [&](const SceneObject::Node& node) {
    const ItemList* leaf = FindLeaf(node.morton);
    return leaf && leaf->Contains(item, node.morton);
  });
}

// Also an item that it no longer holds forgets its cells, as after `Clear`.
void LinearSceneTree::Remove(SceneObject& item) {
  for (const SceneObject::Node& node : item.GetNodes()) {
    if (ItemList* leaf = FindLeaf(node.morton)) leaf->Remove(item, node.morton);
  }
  item.ClearNodes();
}

// The leaves lie scattered in memory. Finding them all before reading any lets the processor fetch them side by side.
void LinearSceneTree::Trigger(const IDetector& detector, const TriggerHandle& handle) {
  if (!handle) return;
  const TreeQuery query(detector, handle);
  reached_.clear();
  if (detector.UseCameraCulling()) {
    TriggerToNodeByCamera(query, {m_Bounds}, TreeCullingCode::Of(m_Bounds, detector));
  } else {
    TriggerToNode(query, {m_Bounds});
  }
  for (const ItemList* leaf : reached_) leaf->Prefetch();
  for (ItemList* leaf : reached_) leaf->Trigger(query);
}

void LinearSceneTree::TriggerToNode(const TreeQuery& query, const Cell& cell) {
  if (cell.depth == m_MaxDepth) return ReachLeaf(cell.key);
  const std::uint32_t code = query.DetectChildren(cell.box.center, division_.ocTree);
  for (int i = 0; i < division_.ChildCount(); ++i) {
    if (code >> i & 1) TriggerToNode(query, Child(cell, division_.Side(i)));
  }
}

void LinearSceneTree::TriggerToNodeByCamera(const TreeQuery& query, const Cell& cell, const TreeCullingCode& code) {
  if (code.IsCulled()) return;
  if (cell.depth == m_MaxDepth) return ReachLeaf(cell.key);
  const CullingLattice lattice(cell.box, code, division_, query.detector);
  for (int i = 0; i < division_.ChildCount(); ++i) {
    TriggerToNodeByCamera(query, Child(cell, division_.Side(i)), lattice.OfChild(i));
  }
}

void LinearSceneTree::ReachLeaf(std::uint32_t key) {
  if (ItemList* leaf = FindLeaf(key)) reached_.push_back(leaf);
}

ItemList& LinearSceneTree::Leaf(std::uint32_t key) { return m_DenseNodes.empty() ? m_Nodes[key] : m_DenseNodes[key]; }

ItemList* LinearSceneTree::FindLeaf(std::uint32_t key) {
  if (!m_DenseNodes.empty()) return &m_DenseNodes[key];
  const auto leaf = m_Nodes.find(key);
  return leaf == m_Nodes.end() ? nullptr : &leaf->second;
}

const ItemList* LinearSceneTree::FindLeaf(std::uint32_t key) const {
  return const_cast<LinearSceneTree&>(*this).FindLeaf(key);
}

void LinearSceneTree::Clear() {
  m_Nodes.clear();
  for (ItemList& leaf : m_DenseNodes) leaf.Clear();
}

}  // namespace ostrada
