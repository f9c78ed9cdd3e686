#include "streaming/trees/tree_query.h"

#include <array>
#include <cstring>

namespace ostrada {
namespace {

/// Four floats that the compiler keeps in one vector register, on every processor that has them.
using Lanes = float __attribute__((vector_size(16)));

/// Four of a box's six floats.
Lanes Load(const Bounds& bounds, std::size_t first) {
  static_assert(sizeof(Bounds) == 6 * sizeof(float));
  Lanes lanes;
  std::memcpy(&lanes, reinterpret_cast<const char*>(&bounds) + first * sizeof(float), sizeof lanes);
  return lanes;
}

/// Whether a box is met is as good as random, so this test has no branch to mispredict. It computes exactly what
/// `Bounds::Intersects` does.
std::uint64_t MeetBox(const Bounds& box, std::span<const TreeEntry> entries) {
  const Vector3 low = box.Min(), high = box.Max();
  const Lanes min = {low.x, low.y, low.z, low.z}, max = {high.x, high.y, high.z, high.z};
  std::uint64_t met = 0;
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    const Lanes first = Load(entry->bounds, 0), last = Load(entry->bounds, 2);
    const Lanes center = __builtin_shufflevector(first, first, 0, 1, 2, 2);
    const Lanes extents = __builtin_shufflevector(last, last, 1, 2, 3, 3);
    const auto overlap =
        std::bit_cast<std::array<std::uint64_t, 2>>((center - extents <= max) & (center + extents >= min));
    met = met << 1 | ((overlap[0] & overlap[1]) == ~std::uint64_t{0});
  }
  return met;
}

}  // namespace

TreeQuery::TreeQuery(const IDetector& asked, const TriggerHandle& told)
    : detector(asked), handle(told), box_(asked.Box()) {
  if (box_) min_ = box_->Min(), max_ = box_->Max();
}

std::uint64_t TreeQuery::Detect(std::span<const TreeEntry> entries) const {
  if (box_) return MeetBox(*box_, entries);
  std::uint64_t met = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) met |= std::uint64_t{detector.IsDetected(entries[i].bounds)} << i;
  return met;
}

}  // namespace ostrada
