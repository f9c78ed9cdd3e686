#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/error.h"

namespace ostrada {

/// Starts a thread for `purpose`, or throws `Refused` that names it: the system refuses threads when it is short of
/// memory or of threads.
template <class Thread = std::thread, class... Arguments>
Thread StartThread(std::string_view purpose, Arguments&&... arguments) {
  try {
    return Thread(std::forward<Arguments>(arguments)...);
  } catch (const std::system_error& error) {
    throw Refused("the system refused a thread for {}: {}", purpose, error.what());
  }
}

/// Runs jobs on worker threads, which it starts as they are needed. Any thread may queue a job. A job touches no engine
/// object and no script: it hands its result to the main thread.
class ThreadPool {
 public:
  /// The token tells a job that the pool is ending. One that waits for the outside must then give up.
  using Job = std::function<void(std::stop_token)>;

  /// `purpose` names the work in the error when the system refuses a thread for it.
  explicit ThreadPool(std::string purpose) : purpose_(std::move(purpose)) {}
  ~ThreadPool() { Stop(); }

  /// Drops the jobs that have not begun, and waits for those that have. Jobs that are queued later are dropped too.
  void Stop();

  int MaxThreads() const;
  void SetMaxThreads(int count);

  /// When the system refuses a thread for it, the job waits for one of those that run; with none, it throws `Refused`.
  void Queue(Job job);

 private:
  static constexpr int kDefaultMaxThreads = 8;

  void Work(std::stop_token stop);

  const std::string purpose_;
  mutable std::mutex mutex_;
  std::condition_variable_any job_queued_;
  std::deque<Job> jobs_;
  std::vector<std::thread> threads_;
  std::stop_source stop_;
  std::size_t idle_threads_ = 0;
  int max_threads_ = kDefaultMaxThreads;
};

}  // namespace ostrada
