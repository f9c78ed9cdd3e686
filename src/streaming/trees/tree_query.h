#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>

#include "streaming/detectors/detector.h"
#include "streaming/trees/separate_tree.h"

namespace ostrada {

/// An item with a copy of its box, so that a query touches only the items that it reports.
struct TreeEntry {
  Bounds bounds;
  SceneObject* item = nullptr;
};

/// Takes the highest bit out of `bits`, which is not 0, and returns its number.
inline int TakeHighestBit(std::uint64_t& bits) {
  const int bit = std::bit_width(bits) - 1;
  bits ^= std::uint64_t{1} << bit;
  return bit;
}

/// One walk through a tree: whom to ask, and whom to tell.
class TreeQuery {
 public:
  /// How many entries `Detect` takes.
  static constexpr std::size_t kLongestBatch = 64;

  TreeQuery(const IDetector& asked, const TriggerHandle& told);

  /// Bit i says that the detector meets the box of entry i.
  std::uint64_t Detect(std::span<const TreeEntry> entries) const;

  /// Tells of the entries that the detector meets, the last first. Entries without an item are gaps.
  void Report(std::span<const TreeEntry> entries) const {
    ForEachMet(entries, [&](std::size_t i) {
      if (SceneObject* item = entries[i].item) handle(*item);
    });
  }

  /// Calls `met(i)` for each entry i that the detector meets, the last first.
  template <class Met>
  void ForEachMet(std::span<const TreeEntry> entries, Met met) const {
    for (std::size_t end = entries.size(); end > 0;) {
      const std::size_t count = std::min(end, kLongestBatch);
      end -= count;
      for (auto bits = Detect(entries.subspan(end, count)); bits;) met(end + TakeHighestBit(bits));
    }
  }

  /// Whether the detector is nothing but a box.
  bool IsBox() const { return box_.has_value(); }

  /// False when the detector is a box that misses the box from `min` to `max`, so that it meets nothing inside.
  bool MayMeet(Vector3 min, Vector3 max) const {
    return !box_ || (glm::all(glm::lessThanEqual(min, max_)) && glm::all(glm::greaterThanEqual(max, min_)));
  }

  /// Bit i says that a box detector meets child i of the cell with that centre.
  std::uint32_t DetectChildren(Vector3 center, bool ocTree) const {
    if (box_) return IDetector::ChildrenMet(min_, max_, center, !ocTree);
    return detector.GetDetectedCode(center.x, center.y, center.z, !ocTree);
  }

  const IDetector& detector;
  const TriggerHandle& handle;

 private:
  std::optional<Bounds> box_;
  Vector3 min_{0}, max_{0};  ///< Of `box_`.
};

}  // namespace ostrada
