/*
 * Keeps a cell's items in a vector and lets each item remember its slot, so that removal needs no
 * search of the list. Removing only blanks the entry, which keeps the other slots valid until
 * CloseGaps renumbers them. Trigger scans the newest entries and leaves the older ones to the
 * index.
 */
#include "streaming/trees/item_list.h"

#include <algorithm>
#include <iterator>

#include "streaming/trees/box_index.h"
#include "streaming/trees/scene_object.h"

namespace ostrada {
namespace {

constexpr std::size_t kLongestScan = 512;

/// The index is made again once the list has grown by this fraction, which keeps the cost of adding an item constant.
constexpr std::size_t kGrowthDivisor = 8;

}  // namespace

ItemList::ItemList() = default;
ItemList::ItemList(ItemList&&) noexcept = default;
ItemList::~ItemList() = default;

void ItemList::Insert(SceneObject& item, const Bounds& bounds, std::uint32_t key) {
  item.SetLinkedListNode(key, entries_.size());
  entries_.push_back({bounds, &item});
}

bool ItemList::Contains(const SceneObject& item, std::uint32_t key) const {
  const auto slot = item.GetLinkedListNode(key);
  // A remembered slot can be out of date, as after Clear, so the entry must also point back to the
  // item.
  return slot && *slot < entries_.size() && entries_[*slot].item == &item;
}

bool ItemList::Remove(const SceneObject& item, std::uint32_t key) {
  if (!Contains(item, key)) return false;
  const std::uint32_t slot = *item.GetLinkedListNode(key);
  entries_[slot].item = nullptr;
  // The index holds its own copy of the entry; slots from Count upwards were added after it was
  // built.
  if (index_ && slot < index_->Count()) index_->Forget(slot);
  // With 10 entries, the sixth gap closes them all.
  if (++gaps_ > entries_.size() / 2) CloseGaps(key);
  return true;
}

void ItemList::CloseGaps(std::uint32_t key) {
  const std::vector<TreeEntry> entries = std::move(entries_);
  Clear();
  for (const TreeEntry& entry : entries) {
    if (entry.item) Insert(*entry.item, entry.bounds, key);
  }
}

void ItemList::Clear() {
  entries_.clear();
  index_.reset();
  gaps_ = 0;
}

void ItemList::Trigger(const TreeQuery& query) {
  std::size_t indexed = index_ ? index_->Count() : 0;
  // Without an index, 513 entries build one; with 1600 indexed, it takes more than 512 + 200 newer
  // ones.
  if (entries_.size() - indexed > kLongestScan + indexed / kGrowthDivisor) {
    index_ = std::make_unique<BoxIndex>(entries_);
    indexed = entries_.size();
  }
  query.Report(std::span(entries_).subspan(indexed));
  if (!index_) return;
  for (SceneObject* item : index_->Find(query)) query.handle(*item);
}

bool ItemList::IsCrowded() const { return entries_.size() > kLongestScan; }

void ItemList::CopyTo(std::vector<TreeEntry>& entries) const {
  std::ranges::copy_if(entries_, std::back_inserter(entries), [](const TreeEntry& entry) { return entry.item; });
}

}  // namespace ostrada
