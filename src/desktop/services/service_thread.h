#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ostrada {

/// The thread from which a stand-in calls back, one event after another. Events that are left when it ends are dropped.
class ServiceThread {
 public:
  void Post(std::function<void()> event);

  /// Makes the service slow: events are kept back until `Release`.
  void Hold();
  void Release();

  /// Waits until every event that is not kept back has been delivered.
  void WaitUntilIdle();

 private:
  void Deliver(std::stop_token stop);
  bool HasWork() const { return !held_ && !events_.empty(); }

  std::mutex mutex_;
  std::condition_variable_any changed_;
  std::deque<std::function<void()>> events_;
  bool held_ = false;
  bool delivering_ = false;
  std::jthread thread_;  ///< Started by the first event.
};

}  // namespace ostrada
