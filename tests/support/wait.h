#pragma once

#include <chrono>
#include <thread>

namespace ostrada {

/// Waits for something that another thread brings about. False when it has not come after an absurdly long time.
template <class Condition>
[[nodiscard]] bool Eventually(Condition condition) {
  using namespace std::chrono_literals;
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(200us);
  }
  return true;
}

}  // namespace ostrada
