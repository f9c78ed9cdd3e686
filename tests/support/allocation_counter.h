#pragma once

#include <cstddef>

namespace ostrada {

/// Counts this thread's uses of `new` from its making on.
class AllocationCounter {
 public:
  AllocationCounter();

  std::size_t Count() const;

 private:
  std::size_t start_;
};

}  // namespace ostrada
