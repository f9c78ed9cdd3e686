/*
 * Keeps behaviours sorted by serial while a run may be going over them. Remove only blanks an
 * entry and Add puts newcomers aside, so entries_ does not shift under the loop; Settle drops the
 * blanks and merges the newcomers when the next run starts.
 */
#include "platform/scene/call_list.h"

#include <algorithm>

namespace ostrada {

void CallList::Add(std::uint64_t serial, Behaviour& behaviour) {
  // One that was removed and comes back before the next Settle takes its old place again.
  if (Entry* hole = Find(serial)) {
    hole->behaviour = &behaviour;
  } else {
    added_.push_back({serial, &behaviour});
  }
}

void CallList::Remove(std::uint64_t serial) {
  if (Entry* entry = Find(serial)) {
    entry->behaviour = nullptr;
    has_holes_ = true;
    return;
  }
  // What is removed before its first run was usually added last.
  const auto added = std::ranges::find(added_.rbegin(), added_.rend(), serial, &Entry::serial);
  if (added != added_.rend()) added_.erase(std::next(added).base());
}

CallList::Entry* CallList::Find(std::uint64_t serial) {
  const auto entry = std::ranges::lower_bound(entries_, serial, {}, &Entry::serial);
  return entry != entries_.end() && entry->serial == serial ? &*entry : nullptr;
}

void CallList::Settle() {
  if (std::exchange(has_holes_, false)) std::erase_if(entries_, [](const Entry& entry) { return !entry.behaviour; });
  if (added_.empty()) return;

  // Merges from the back, which needs no memory beyond the list's own.
  std::ranges::sort(added_, {}, &Entry::serial);
  std::size_t kept = entries_.size();
  entries_.resize(kept + added_.size());
  // With 1, 4 kept and 2, 3 added, 4 moves to the last place, 3 and 2 follow, and 1 already stands
  // right.
  for (std::size_t place = entries_.size(); !added_.empty();) {
    if (kept > 0 && entries_[kept - 1].serial > added_.back().serial) {
      entries_[--place] = entries_[--kept];
    } else {
      entries_[--place] = added_.back();
      added_.pop_back();
    }
  }
}

}  // namespace ostrada
