#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/ordered_map.h"

namespace ostrada {

class TestSceneObject;

/// The application's lists of streamed objects that wait to be shown and to be hidden. Each list holds an object at
/// most once, in the order of the requests; an object may be on both. Any thread may change the lists.
class QuadDataCache {
 public:
  using Item = std::shared_ptr<TestSceneObject>;

  static std::shared_ptr<QuadDataCache> GetInstance();

  void Clean();

  void Add(const Item& item);
  void AddHide(const Item& item);
  void Remove(const Item& item);
  void RemoveHide(const Item& item);

  /// Each empties its list and returns what it held; nothing when that is nothing.
  std::optional<std::vector<Item>> Cache() { return Take(m_objects); }
  std::optional<std::vector<Item>> CacheHide() { return Take(m_hide_objects); }

  /// Of the show list.
  int Lenght() const;

 private:
  std::optional<std::vector<Item>> Take(OrderedSet<Item>& list);

  mutable std::mutex m_lock;
  OrderedSet<Item> m_objects;
  OrderedSet<Item> m_hide_objects;
};

}  // namespace ostrada
