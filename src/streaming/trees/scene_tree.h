#pragma once

#include <cstdint>
#include <vector>

#include "streaming/trees/item_list.h"
#include "streaming/trees/separate_tree.h"
#include "streaming/trees/tree_cells.h"

namespace ostrada {

/// A quadtree or octree of linked nodes. An item is held once, by the deepest node whose box contains all of it, or
/// else by the root; nodes exist only where an item fits. A box detector gets the children's items before a node's own,
/// a camera detector after them. A detector that misses the root's box gets nothing.
class SceneTree final : public ISeparateTree {
 public:
  SceneTree(Vector3 center, Vector3 size, int maxDepth, bool ocTree);

  ostrada::Bounds Bounds() const override { return m_Bounds; }
  int MaxDepth() const override { return m_MaxDepth; }

  void Add(SceneObject& item) override;
  void Clear() override;
  bool Contains(const SceneObject& item) const override;
  void Remove(SceneObject& item) override;
  void Trigger(const IDetector& detector, const TriggerHandle& handle) override;

 private:
  /// A node is its number in two tables. A walk then reads little memory, and computes the nodes' boxes as it goes.
  using SceneTreeNode = std::uint32_t;
  static constexpr SceneTreeNode kRoot = 0;
  static constexpr SceneTreeNode kNoChild = kRoot;

  std::size_t SlotOf(SceneTreeNode node, int child) const { return node * division_.ChildCount() + child; }
  SceneTreeNode CreateNode();

  /// Follows the children that contain `bounds`. For an empty slot, `missing(slot)` gives a child or `kNoChild`.
  template <class OnMissing>
  SceneTreeNode GetContainerNode(const ostrada::Bounds& bounds, OnMissing missing) const;
  SceneTreeNode NodeFor(const SceneObject& item) const;

  void ReachByBox(SceneTreeNode node, const ostrada::Bounds& cell, const TreeQuery& query);
  void ReachByCamera(SceneTreeNode node, const ostrada::Bounds& cell, const TreeQuery& query,
                     const TreeCullingCode& code);
  void Reach(SceneTreeNode node);

  int m_MaxDepth;
  Division division_;
  ostrada::Bounds m_Bounds;
  std::vector<SceneTreeNode> m_ChildNodes;  ///< The slots of one node after another's.
  std::vector<ItemList> m_ObjectLists;
  std::vector<ItemList*> reached_;  ///< By the query that is running, in the order in which they report.
};

}  // namespace ostrada
