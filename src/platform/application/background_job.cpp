/*
 * Runs work on a small pool of loader threads and tells the main thread, by asking once a frame,
 * when it has ended.
 */
#include "platform/background_job.h"

#include "platform/application.h"
#include "platform/singleton.h"
#include "platform/thread_pool.h"
#include "platform/time.h"

namespace ostrada::detail {
namespace {

/// Apart from the application's workers, which slow servers may hold for a long time.
struct LoaderThreads : ThreadPool {
  LoaderThreads() : ThreadPool("loading in the background") { SetMaxThreads(kThreads); }

  static constexpr int kThreads = 4;
};

}  // namespace

void BackgroundJobCore::Start(std::function<void()> work) {
  // A packaged task can only be moved; sharing it lets the queued function be copied.
  const auto task = std::make_shared<std::packaged_task<void()>>(std::move(work));
  finished_ = task->get_future();
  start_frame_ = Time::FrameCount();
  Singleton<LoaderThreads>().Queue([task](std::stop_token) { (*task)(); });
}

bool BackgroundJobCore::IsDone() const {
  // Never done in its starting frame, however quick. A headless run then waits, so that jobs end
  // in the same frame every time.
  if (Time::FrameCount() == start_frame_) return false;
  if (Application::Options().headless) finished_.wait();
  return finished_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace ostrada::detail
