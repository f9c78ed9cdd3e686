#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/log.h"
#include "platform/ordered_map.h"

namespace ostrada {

/// Keeps elements for reuse, the one given back last on top. It owns every element that it has made, for as long as it
/// lives; a caller borrows one from `Get` until `Release`. Main thread.
template <class T>
class ObjectPool {
 public:
  using Action = std::function<void(T&)>;

  explicit ObjectPool(Action on_get = nullptr, Action on_release = nullptr)
      : m_ActionOnGet(std::move(on_get)), m_ActionOnRelease(std::move(on_release)) {}

  int countAll() const { return static_cast<int>(all_.size()); }
  int countInactive() const { return static_cast<int>(m_Stack.size()); }
  int countActive() const { return countAll() - countInactive(); }

  T& Get() {
    if (m_Stack.empty()) m_Stack.push_back(all_.emplace_back(std::make_unique<T>()).get());
    T& element = *m_Stack.back();
    m_Stack.pop_back();
    if (m_ActionOnGet) m_ActionOnGet(element);
    return element;
  }

  /// An element that is in the pool already is reported and not stored again: two users would get it.
  void Release(T& element) {
    if (std::ranges::find(m_Stack, &element) != m_Stack.end()) {
      return Log::Error("Internal error. Trying to destroy object that is already released to pool.");
    }
    if (m_ActionOnRelease) m_ActionOnRelease(element);
    m_Stack.push_back(&element);
  }

 private:
  std::vector<std::unique_ptr<T>> all_;
  std::vector<T*> m_Stack;
  Action m_ActionOnGet;
  Action m_ActionOnRelease;
};

/// One pool for each kind of collection, for the life of the process. A collection is emptied as it is given back.
template <class Collection>
struct CollectionPool {
  struct GiveBack {
    void operator()(Collection* collection) const { Release(*collection); }
  };

  /// A borrowed collection that goes back to its pool by itself.
  using Loan = std::unique_ptr<Collection, GiveBack>;

  static Loan Get() { return Loan(&Pool().Get()); }

 private:
  static void Release(Collection& collection) { Pool().Release(collection); }

  static ObjectPool<Collection>& Pool() {
    static ObjectPool<Collection> pool(nullptr, [](Collection& collection) { collection.clear(); });
    return pool;
  }
};

template <class T>
using ListPool = CollectionPool<std::vector<T>>;

template <class T>
using HashSetPool = CollectionPool<OrderedSet<T>>;

}  // namespace ostrada
