#pragma once

#include <cstdint>
#include <limits>
#include <utility>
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

  void TriggerPacked(const TreeQuery& query);
  void ReachByCamera(SceneTreeNode node, const ostrada::Bounds& cell, const TreeQuery& query,
                     const TreeCullingCode& code);
  void Reach(SceneTreeNode node);

  /// A copy of the tree for box queries, made by the first after a change. Its nodes lie in the order of a walk, and
  /// the items of neighbouring nodes side by side, so that a query reads memory in few places.
  struct PackedNode {
    static constexpr std::uint32_t kUnsplit = ~0u;

    std::uint32_t first = 0, count = 0;  ///< Of `packed_entries_`.
    std::uint32_t strips = kUnsplit;     ///< The first of its two in `packed_strips_`.
    /// Of a small subtree, which a box reads from `first` on, without a walk. Its entries lie in the reverse of the
    /// order in which the walk would report them.
    std::uint32_t subtree = 0;
    ItemList* crowded = nullptr;  ///< A list too long to copy, which is queried with its index.
  };

  /// A long list is split in two: the items that reach over its cell's centre in x, and the others, which reach over
  /// another middle plane. Where the node is larger than the detector, the detector seldom meets either's box.
  struct Strip {
    Vector3 min{std::numeric_limits<float>::infinity()}, max{-std::numeric_limits<float>::infinity()};
    std::uint32_t first = 0, count = 0;  ///< Of `packed_entries_`.
  };

  void Pack();
  std::uint32_t PackNode(SceneTreeNode node, const ostrada::Bounds& cell);
  void SplitAndCopy(const ostrada::Bounds& cell, PackedNode& packed);
  void ReachPacked(std::uint32_t place, const ostrada::Bounds& cell, const TreeQuery& query);
  void ReportPacked(const PackedNode& node, const TreeQuery& query);

  int m_MaxDepth;
  Division division_;
  ostrada::Bounds m_Bounds;
  std::vector<SceneTreeNode> m_ChildNodes;  ///< The slots of one node after another's.
  std::vector<ItemList> m_ObjectLists;
  std::vector<ItemList*> reached_;  ///< By the query that is running, in the order in which they report.

  std::size_t held_ = 0;  ///< Items.
  bool is_packed_ = false;
  std::vector<PackedNode> packed_nodes_;
  /// The places of each packed node's children in `packed_nodes_`, as `m_ChildNodes`; 0 for none, since the root is no
  /// child. The walk reads only these.
  std::vector<std::uint32_t> packed_children_;
  std::vector<bool> packed_flat_;  ///< Whether a node's subtree is small, and read without a walk.
  std::vector<TreeEntry> packed_entries_;
  std::vector<std::uint32_t> packed_reached_;  ///< Like `reached_`.
  std::vector<Strip> packed_strips_;
  std::vector<std::uint32_t> packed_ranks_;                  ///< For each packed entry, its place in its node's list.
  std::vector<TreeEntry> packing_;                           ///< The list that is being packed.
  std::vector<std::pair<std::uint32_t, SceneObject*>> met_;  ///< In both strips of a node, by rank.
};

}  // namespace ostrada
