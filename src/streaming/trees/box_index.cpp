#include "streaming/trees/box_index.h"

#include <algorithm>
#include <numeric>

#include "streaming/trees/tree_cells.h"

namespace ostrada {
namespace {

constexpr std::size_t kGroupSize = 16;
constexpr std::size_t kWordBits = 64;

/// Infinite boxes are cut here, so that a box around them still has a centre.
constexpr float kFarthest = 1e30f;

/// Widens a group's box by a few roundings, so that it never misses a box that only touches the detector.
constexpr float kRoundingMargin = 1e-6f;

/// The corners of a box that grows around others. Coordinates that are not numbers leave it as it is.
struct Hull {
  void Add(Vector3 low, Vector3 high) {
    for (int axis = 0; axis < 3; ++axis) {
      min[axis] = std::min(min[axis], low[axis]);
      max[axis] = std::max(max[axis], high[axis]);
    }
  }

  Bounds Box() const {
    const Bounds box = Bounds::FromCorners(glm::max(min, -kFarthest), glm::min(max, kFarthest));
    return {box.center, box.extents + (glm::abs(box.center) + glm::abs(box.extents)) * kRoundingMargin};
  }

  Vector3 min{kFarthest}, max{-kFarthest};
};

/// A counting sort by the cell of each centre, on a square grid with about as many cells as there are entries.
std::vector<std::uint32_t> SlotsAlongCurve(std::span<const TreeEntry> entries) {
  Hull centres;
  for (const auto& entry : entries) centres.Add(entry.bounds.center, entry.bounds.center);
  const Vector3 size = centres.max - centres.min;
  const float longest_side = std::max(size.x, size.z);
  std::size_t columns = 1;
  while (columns * columns < entries.size()) columns *= 2;
  const auto column = [&](float offset) -> std::uint32_t { return Clamp01(offset / longest_side) * (columns - 1); };

  std::vector<std::uint32_t> keys(entries.size()), starts(columns * columns + 1), slots(entries.size());
  for (std::size_t slot = 0; slot < entries.size(); ++slot) {
    const Vector3 offset = entries[slot].bounds.center - centres.min;
    keys[slot] = Morton2(column(offset.x), column(offset.z));
    ++starts[keys[slot] + 1];
  }
  std::partial_sum(starts.begin(), starts.end(), starts.begin());
  for (std::size_t slot = 0; slot < entries.size(); ++slot) slots[starts[keys[slot]]++] = slot;
  return slots;
}

std::span<const TreeEntry> Group(std::span<const TreeEntry> level, std::size_t group) {
  return level.subspan(group * kGroupSize, std::min(kGroupSize, level.size() - group * kGroupSize));
}

std::vector<TreeEntry> BoxesAroundGroups(std::span<const TreeEntry> level) {
  std::vector<TreeEntry> groups;
  for (std::size_t group = 0; group * kGroupSize < level.size(); ++group) {
    Hull hull;
    for (const TreeEntry& entry : Group(level, group)) hull.Add(entry.bounds.Min(), entry.bounds.Max());
    groups.push_back({hull.Box()});
  }
  return groups;
}

void Mark(std::vector<std::uint64_t>& words, std::size_t bit) {
  words[bit / kWordBits] |= std::uint64_t{1} << bit % kWordBits;
}

void Prefetch(std::span<const TreeEntry> entries) {
  constexpr std::size_t kEntriesPerCacheLine = 64 / sizeof(TreeEntry);
  for (std::size_t i = 0; i < entries.size(); i += kEntriesPerCacheLine) __builtin_prefetch(&entries[i]);
}

}  // namespace

BoxIndex::BoxIndex(std::span<const TreeEntry> entries)
    : slots_(SlotsAlongCurve(entries)),
      places_(entries.size()),
      levels_(1),
      marks_(entries.size() / kWordBits + 1),
      marked_words_(marks_.size() / kWordBits + 1) {
  levels_[0].reserve(slots_.size());
  for (const std::uint32_t slot : slots_) {
    places_[slot] = levels_[0].size();
    levels_[0].push_back(entries[slot]);
  }
  while (levels_.back().size() > kGroupSize) levels_.push_back(BoxesAroundGroups(levels_.back()));
}

std::span<SceneObject* const> BoxIndex::Find(const TreeQuery& query) {
  // Level by level, so that the groups of one level are fetched from memory side by side.
  found_ = {0};
  for (std::size_t level = levels_.size(); level-- > 0;) {
    groups_.swap(found_);
    found_.clear();
    for (const std::uint32_t group : groups_) Prefetch(Group(levels_[level], group));
    for (const std::uint32_t group : groups_) {
      std::uint64_t met = query.Detect(Group(levels_[level], group));
      while (met) found_.push_back(group * kGroupSize + TakeHighestBit(met));
    }
  }
  // Sorted by marking them: a bit for each slot, and a bit for each word of those that is in use.
  for (const std::uint32_t place : found_) {
    Mark(marks_, slots_[place]);
    Mark(marked_words_, slots_[place] / kWordBits);
  }
  found_items_.clear();
  for (std::size_t i = marked_words_.size(); i-- > 0;) {
    while (marked_words_[i]) {
      const std::size_t word = i * kWordBits + TakeHighestBit(marked_words_[i]);
      while (marks_[word]) {
        // The item from beside the boxes just tested, rather than from anywhere in the list.
        const std::size_t slot = word * kWordBits + TakeHighestBit(marks_[word]);
        if (SceneObject* item = levels_[0][places_[slot]].item) found_items_.push_back(item);
      }
    }
  }
  return found_items_;
}

}  // namespace ostrada
