#pragma once

#include <list>
#include <unordered_map>
#include <utility>

namespace ostrada {

/// A hash map that is walked in the order in which its keys were first added, so that a run repeats exactly.
/// Adding and erasing leave iterators and references to other entries valid.
template <class Key, class Mapped>
class OrderedMap {
 public:
  OrderedMap() = default;
  OrderedMap(OrderedMap&&) = default;
  OrderedMap& operator=(OrderedMap&&) = default;

  /// Null when the key is missing.
  Mapped* Find(const Key& key) {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &found->second->second;
  }
  const Mapped* Find(const Key& key) const { return const_cast<OrderedMap*>(this)->Find(key); }

  Mapped& operator[](const Key& key) {
    if (Mapped* found = Find(key)) return *found;
    entries_.emplace_back(key, Mapped());
    index_.emplace(key, std::prev(entries_.end()));
    return entries_.back().second;
  }

  bool erase(const Key& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return false;
    const auto entry = found->second;
    index_.erase(found);
    entries_.erase(entry);
    return true;
  }

  void clear() {
    index_.clear();
    entries_.clear();
  }

  bool contains(const Key& key) const { return index_.contains(key); }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  using Entries = std::list<std::pair<const Key, Mapped>>;

  Entries entries_;
  std::unordered_map<Key, typename Entries::iterator> index_;
};

/// A hash set that is walked in the order in which its items were added.
template <class Item>
class OrderedSet {
 public:
  OrderedSet() = default;
  OrderedSet(OrderedSet&&) = default;
  OrderedSet& operator=(OrderedSet&&) = default;

  /// False when the set holds the item already.
  bool insert(const Item& item) {
    if (contains(item)) return false;
    index_.emplace(item, items_.insert(items_.end(), item));
    return true;
  }

  bool erase(const Item& item) {
    const auto found = index_.find(item);
    if (found == index_.end()) return false;
    const auto place = found->second;
    index_.erase(found);
    items_.erase(place);
    return true;
  }

  void clear() {
    index_.clear();
    items_.clear();
  }

  bool contains(const Item& item) const { return index_.contains(item); }
  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::list<Item> items_;
  std::unordered_map<Item, typename std::list<Item>::iterator> index_;
};

}  // namespace ostrada
