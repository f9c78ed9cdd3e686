/*
 * Runs posted callbacks one at a time on a single worker thread. The mutex guards the queue and
 * both flags; one condition variable serves the worker and the idle waiters alike, hence
 * `notify_all`.
 */
#include "desktop/services/service_thread.h"

#include "platform/error.h"
#include "platform/thread_pool.h"

namespace ostrada {

void ServiceThread::Post(std::function<void()> event) {
  const std::scoped_lock lock(mutex_);
  events_.push_back(std::move(event));
  if (!thread_.joinable()) {
    thread_ = StartThread<std::jthread>("a service's events", std::bind_front(&ServiceThread::Deliver, this));
  }
  changed_.notify_all();
}

void ServiceThread::Hold() {
  const std::scoped_lock lock(mutex_);
  held_ = true;
}

void ServiceThread::Release() {
  const std::scoped_lock lock(mutex_);
  held_ = false;
  changed_.notify_all();
}

void ServiceThread::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return !HasWork() && !delivering_; });
}

void ServiceThread::Deliver(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  // The wait can return true after a stop request if work is left, so the stop is checked
  // separately.
  while (changed_.wait(lock, stop, [&] { return HasWork(); }) && !stop.stop_requested()) {
    std::function<void()> event = std::move(events_.front());
    events_.pop_front();
    delivering_ = true;
    // Unlocked, so that the event may itself call `Post` or `Hold`.
    lock.unlock();
    Guard(std::exchange(event, nullptr));
    lock.lock();
    delivering_ = false;
    changed_.notify_all();
  }
}

}  // namespace ostrada
