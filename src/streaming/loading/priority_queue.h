#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/error.h"

namespace ostrada {

/// A binary heap. `Comparer(a, b)` is true when a comes out before b.
///
/// The parent of slot n is slot n / 2, so slot 0 has the one child slot 1. That layout decides the order in which equal
/// elements come out, and with it which of equally weighted objects are hidden; `std::priority_queue` has another.
template <class T, class Comparer = std::greater<T>>
class PriorityQueue {
 public:
  static constexpr std::size_t kDefaultCapacity = 16;

  explicit PriorityQueue(std::size_t capacity = kDefaultCapacity, Comparer order = {}) : comparer(std::move(order)) {
    heap.reserve(capacity);
  }

  std::size_t Count() const { return heap.size(); }

  const T& Top() const {
    if (heap.empty()) throw Error("优先队列为空");
    return heap.front();
  }

  void Push(T v) {
    heap.push_back(std::move(v));
    for (std::size_t n = heap.size() - 1; n > 0 && comparer(heap[n], heap[n / 2]); n /= 2) {
      std::swap(heap[n], heap[n / 2]);
    }
  }

  T Pop() {
    T top = Top();
    std::swap(heap.front(), heap.back());
    heap.pop_back();
    SiftDown();
    return top;
  }

 private:
  void SiftDown() {
    for (std::size_t n = 0, child = 0; child < heap.size(); n = child, child *= 2) {
      if (child + 1 < heap.size() && comparer(heap[child + 1], heap[child])) ++child;
      if (!comparer(heap[child], heap[n])) break;
      std::swap(heap[n], heap[child]);
    }
  }

  Comparer comparer;
  std::vector<T> heap;
};

}  // namespace ostrada
