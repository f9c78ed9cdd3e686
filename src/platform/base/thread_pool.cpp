/*
 * Runs queued jobs on threads that start on demand, up to a limit. Queue and Work share the job
 * list, the thread list and the idle count under one mutex. Stop drops jobs that have not begun
 * and waits for those that have.
 */
#include "platform/thread_pool.h"

#include <algorithm>

#include "platform/error.h"

namespace ostrada {

void ThreadPool::Stop() {
  stop_.request_stop();
  std::vector<std::thread> threads;
  std::deque<Job> dropped;
  {
    const std::scoped_lock lock(mutex_);
    threads.swap(threads_);
    dropped.swap(jobs_);
  }
  // Joined without the lock, which Work needs in order to wake and leave. A job must not call
  // Stop, as its thread would join itself.
  for (std::thread& thread : threads) thread.join();
}

int ThreadPool::MaxThreads() const {
  const std::scoped_lock lock(mutex_);
  return max_threads_;
}

void ThreadPool::SetMaxThreads(int count) {
  const std::scoped_lock lock(mutex_);
  max_threads_ = std::max(count, 1);
}

void ThreadPool::Queue(Job job) {
  const std::scoped_lock lock(mutex_);
  if (stop_.stop_requested()) return;
  jobs_.push_back(std::move(job));
  // A thread that was notified but has not woken still counts as idle, so the idle count is
  // compared with the whole queue: two quick jobs and one idle thread start another.
  if (jobs_.size() > idle_threads_ && std::ssize(threads_) < max_threads_) {
    threads_.reserve(threads_.size() + 1);  // so that a thread, once started, is always kept
    try {
      threads_.push_back(StartThread(purpose_, &ThreadPool::Work, this, stop_.get_token()));
    } catch (const Refused&) {
      if (!threads_.empty()) return job_queued_.notify_one();  // those that run take it in turn
      // With no thread at all the job would never run, so it is taken back and the caller learns
      // of it.
      jobs_.pop_back();
      throw;
    }
  }
  job_queued_.notify_one();
}

void ThreadPool::Work(std::stop_token stop) {
  while (true) {
    std::unique_lock lock(mutex_);
    ++idle_threads_;
    job_queued_.wait(lock, stop, [&] { return !jobs_.empty(); });
    --idle_threads_;
    // A stop also ends the wait, and then jobs may still be queued; they are left alone.
    if (stop.stop_requested()) return;
    const Job job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    Guard([&] { job(stop); });
  }
}

}  // namespace ostrada
