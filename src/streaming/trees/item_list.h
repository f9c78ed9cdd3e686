#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "streaming/trees/tree_query.h"

namespace ostrada {

class BoxIndex;

/// The items of one cell of a tree, newest first. `key` is the cell's key, under which an item remembers its slot.
///
/// Some cells are crowded whatever the tree's depth: in a flat world everything crosses an octree's middle plane and
/// stays in the root. So a long list is indexed when it is first queried. That changes neither what is reported nor
/// the order.
class ItemList {
 public:
  ItemList();
  ItemList(ItemList&&) noexcept;
  ~ItemList();

  void Insert(SceneObject& item, const Bounds& bounds, std::uint32_t key);
  bool Contains(const SceneObject& item, std::uint32_t key) const;

  /// False when the list does not hold the item.
  bool Remove(const SceneObject& item, std::uint32_t key);
  void Clear();

  void Trigger(const TreeQuery& query);

  /// Whether it is long enough to be indexed rather than scanned.
  bool IsCrowded() const;

  /// Appends the entries to `entries`, oldest first and without gaps.
  void CopyTo(std::vector<TreeEntry>& entries) const;

  /// Starts fetching the entries from memory for a `Trigger` that will follow.
  void Prefetch() const { __builtin_prefetch(entries_.data()); }

 private:
  void CloseGaps(std::uint32_t key);

  std::vector<TreeEntry> entries_;   ///< Oldest first. A removed one leaves a gap, without an item.
  std::unique_ptr<BoxIndex> index_;  ///< Of the oldest entries; those added since are scanned.
  std::uint32_t gaps_ = 0;
};

}  // namespace ostrada
