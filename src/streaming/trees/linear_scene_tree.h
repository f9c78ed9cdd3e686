#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "streaming/trees/item_list.h"
#include "streaming/trees/separate_tree.h"
#include "streaming/trees/tree_cells.h"

namespace ostrada {

/// A tree without nodes: a regular grid at the finest level, with a leaf for each cell that holds an item, found by the
/// cell's Morton key. An item is stored in every cell that it meets or touches, and is reported once for each that a
/// query reaches. An item outside the tree's box is dropped. An item is added at most once.
class LinearSceneTree : public ISeparateTree {
 public:
  ostrada::Bounds Bounds() const override { return m_Bounds; }
  int MaxDepth() const override { return m_MaxDepth; }

  void Add(SceneObject& item) override;
  void Clear() override;
  bool Contains(const SceneObject& item) const override;
  void Remove(SceneObject& item) override;
  void Trigger(const IDetector& detector, const TriggerHandle& handle) override;

 protected:
  /// The depth is limited to the levels that a 32-bit key can tell apart: 16 for a quadtree, 10 for an octree.
  LinearSceneTree(Vector3 center, Vector3 size, int maxDepth, Division division);

 private:
  struct Cell {
    ostrada::Bounds box;
    int depth = 0;
    std::uint32_t key = 0;
  };

  /// An item's box, with its corners.
  struct Extent {
    ostrada::Bounds bounds;
    Vector3 min, max;
  };

  [[gnu::always_inline]] Cell Child(const Cell& cell, glm::ivec3 side) const;
  void InsertToNode(SceneObject& item, const Extent& extent, Cell cell);
  void TriggerToNode(const TreeQuery& query, const Cell& cell);
  void TriggerToNodeByCamera(const TreeQuery& query, const Cell& cell, const TreeCullingCode& code);
  void ReachLeaf(std::uint32_t key);

  /// The leaf of a cell, made when missing.
  ItemList& Leaf(std::uint32_t key);
  /// Null when the cell has no leaf.
  ItemList* FindLeaf(std::uint32_t key);
  const ItemList* FindLeaf(std::uint32_t key) const;

  Division division_;
  int m_MaxDepth;
  ostrada::Bounds m_Bounds;
  std::unordered_map<std::uint32_t, ItemList> m_Nodes;  ///< In a tree of many cells.
  std::vector<ItemList> m_DenseNodes;                   ///< In a tree of few, by key.
  std::vector<ItemList*> reached_;  ///< By the query that is running, in the order in which they report.
};

/// Divides x and z. A key interleaves the bits of the cell's column (lowest) and row.
class LinearSceneQuadTree final : public LinearSceneTree {
 public:
  LinearSceneQuadTree(Vector3 center, Vector3 size, int maxDepth)
      : LinearSceneTree(center, size, maxDepth, {.ocTree = false}) {}
};

/// Divides x, y and z. A key interleaves the bits of the cell's column (lowest), layer and row.
class LinearSceneOcTree final : public LinearSceneTree {
 public:
  LinearSceneOcTree(Vector3 center, Vector3 size, int maxDepth)
      : LinearSceneTree(center, size, maxDepth, {.ocTree = true}) {}
};

}  // namespace ostrada
