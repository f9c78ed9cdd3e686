#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace ostrada {

/// Runs jobs on worker threads, which it starts as they are needed. Any thread may queue a job. A job touches no engine
/// object and no script: it hands its result to the main thread.
class ThreadPool {
 public:
  /// The token tells a job that the pool is ending. One that waits for the outside must then give up.
  using Job = std::function<void(std::stop_token)>;

  ThreadPool() = default;
  ~ThreadPool() { Stop(); }

  /// Drops the jobs that have not begun, and waits for those that have. Jobs that are queued later are dropped too.
  void Stop();

  int MaxThreads() const;
  void SetMaxThreads(int count);

  void Queue(Job job);

 private:
  static constexpr int kDefaultMaxThreads = 8;

  void Work(std::stop_token stop);

  mutable std::mutex mutex_;
  std::condition_variable_any job_queued_;
  std::deque<Job> jobs_;
  std::vector<std::thread> threads_;
  std::stop_source stop_;
  std::size_t idle_threads_ = 0;
  int max_threads_ = kDefaultMaxThreads;
};

}  // namespace ostrada
