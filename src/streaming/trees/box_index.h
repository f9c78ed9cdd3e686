#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "streaming/trees/tree_query.h"

namespace ostrada {

/// Finds the entries of a long list that a detector meets without testing them all. The boxes are sorted along a
/// Morton curve over the ground; each few neighbours get a box around them, each few of those another, and so on.
class BoxIndex {
 public:
  explicit BoxIndex(std::span<const TreeEntry> entries);

  std::size_t Count() const { return slots_.size(); }

  /// The items of the entries that the detector meets, by their slots, highest first. Valid until the next call.
  std::span<SceneObject* const> Find(const TreeQuery& query);

  /// Leaves out the entry in that slot from now on.
  void Forget(std::uint32_t slot) { levels_[0][places_[slot]].item = nullptr; }

 private:
  std::vector<std::uint32_t> slots_;            ///< In the curve's order.
  std::vector<std::uint32_t> places_;           ///< Of each slot in that order.
  std::vector<std::vector<TreeEntry>> levels_;  ///< The entries in that order, then the boxes around groups.
  std::vector<std::uint32_t> groups_, found_;
  std::vector<SceneObject*> found_items_;

  // What a search finds is sorted by marking it: a bit for each slot, and a bit for each word of those that is in use.
  std::vector<std::uint64_t> marks_;
  std::vector<std::uint64_t> marked_words_;
};

}  // namespace ostrada
