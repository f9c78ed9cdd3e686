/*
 * Takes jobs from the scripts on the main thread and works them off elsewhere. AddEvent turns an
 * event into plain text and queues it under a lock; one thread takes the jobs out in order and
 * hands downloads on to the application's worker pool. Results travel back through Notify, which
 * posts them to the main thread, where OnSyncEvent calls the one callback and then sends the
 * facade message. The queue is what the two sides share under the lock, while the callback is used
 * only on the main thread.
 */
#include "framework/managers/thread_manager.h"

#include <chrono>

#include "platform/application.h"
#include "platform/describe.h"
#include "platform/http.h"
#include "platform/thread_pool.h"

namespace ostrada {
namespace {

constexpr double kKilobyte = 1024;

}  // namespace

void ThreadManager::Start() {
  thread = StartThread<std::jthread>("the download events",
                                     [this, self = Ref(this)](std::stop_token stop) { Work(stop, self); });
}

void ThreadManager::OnDestroy() {
  // Assigning an empty jthread requests a stop on the old one and joins it. The worker has
  // therefore ended before the queue is cleared, which is why no lock is taken for that.
  thread = {};
  events.clear();
}

void ThreadManager::AddEvent(const ThreadEvent& event, NoticeHandler callback) {
  // Only OnSyncEvent reads func, on the main thread, so it is set outside the lock.
  func = std::move(callback);
  Job job{event.Key};
  // The values become text here, on the caller's thread, so that the worker never handles a
  // script's value. It is done before locking, which keeps the lock short.
  for (const Value& parameter : event.evParams) job.parameters.push_back(parameter.ToString());
  const std::scoped_lock lock(m_lockObject);
  events.push_back(std::move(job));
  event_added_.notify_one();
}

void ThreadManager::Work(std::stop_token stop, const Ref<ThreadManager>& self) {
  while (true) {
    std::unique_lock lock(m_lockObject);
    // Wakes for a new job or for a stop request. The condition is tested before waiting, so a job
    // queued earlier is not missed.
    event_added_.wait(lock, stop, [this] { return !events.empty(); });
    // A stop wins over waiting jobs: those still queued are not started.
    if (stop.stop_requested()) return;
    const Job job = std::move(events.front());
    events.pop_front();
    // The lock is released before the job is handled, so AddEvent does not have to wait for it.
    lock.unlock();
    // An event that fails ends only itself. It is the scripts' to mend, not an error of this program.
    try {
      Handle(job, self);
    } catch (const std::exception& error) {
      Log::Error("the event {} failed: {}", Log::Outside(job.key), Log::Outside(Log::Reason(error)));
    }
  }
}

void ThreadManager::Handle(const Job& job, const Ref<ThreadManager>& self) {
  if (job.key == NotiConst::UPDATE_EXTRACT) {
    Log::Warning("Thread evParams: >>{}", job.parameters.size());
    Notify(self, NotiConst::UPDATE_DOWNLOAD, {});
  } else if (job.key == NotiConst::UPDATE_DOWNLOAD) {
    // The error is caught in Work, which logs it and goes on to the next job. Parameters after the
    // second are ignored.
    if (job.parameters.size() < 2) throw Error("a download needs an address and a file's path");
    // A download runs on the pool, so this thread is free for the next job at once. The job is
    // captured by copy because the caller's own ends with its pass through the loop. The stop
    // token is the one the pool hands in, not the one of the manager's thread.
    Application::Workers().Queue(
        [job, self](std::stop_token stop) { Download(job.parameters[0], job.parameters[1], stop, self); });
  }
}

void ThreadManager::Download(const std::string& address, const std::string& path, std::stop_token stop,
                             const Ref<ThreadManager>& self) {
  // The speed is the average since the download began, not the current one: 1048576 bytes after 2
  // seconds give 1048576 / 1024 / 2, shown as "512.00 kb/s".
  const auto report_speed = [&, start = std::chrono::steady_clock::now()](std::int64_t received, std::int64_t) {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    Notify(self, NotiConst::UPDATE_PROGRESS,
           Value::Of(fmt::format("{:.2f} kb/s", received / kKilobyte / elapsed.count())));
  };
  try {
    Http::Download({.url = address, .on_progress = report_speed}, path, stop);
    // Reached only when the download did not throw, so a failure sends no such notice. A failure
    // after a stop request is not even logged, since it is expected then.
    Notify(self, NotiConst::UPDATE_DOWNLOAD, Value::Of(path));
  } catch (const Error& error) {
    if (!stop.stop_requested()) Log::Error("cannot download {}: {}", Log::Outside(path), Log::Outside(error.what()));
  }
}

void ThreadManager::Notify(const Ref<ThreadManager>& self, const char* name, Value parameter) {
  // The notice is built on the calling thread and moved into the posted function, which checks the
  // manager again when it runs on the main thread.
  Application::Post([self, notice = NotiData(name, std::move(parameter))] {
    if (self) self->OnSyncEvent(notice);
  });
}

void ThreadManager::OnSyncEvent(const NotiData& notice) {
  // The function is copied first, because the callback may call AddEvent, which replaces func
  // while it is still running. The callback gets its own NotiData, so fields it sets do not change
  // the facade message below.
  if (const NoticeHandler callback = func) Guard([&] { callback(std::make_shared<NotiData>(notice)); });
  facade().SendMessageCommand(notice.evName, notice.evParam);
}

void Describe(TypeBuilder<ThreadEvent>& type) {
  type.About("A job for the download worker: what to do, and with which values.")
      .Constructor<>()
      .Property("Key", &ThreadEvent::Key)
      .Note(
          "\"UpdateDownload\" downloads a file; \"UpdateExtract\" only answers with an \"UpdateDownload\" notice of nil. Any other key does nothing.")
      .Property("evParams", &ThreadEvent::evParams)
      .Note(
          "For \"UpdateDownload\": {url, path}, each taken as text when the event is added; the file is written whole at path, or not at all, within the setting limits.downloadToFile.");
}
OSTRADA_REGISTER(ThreadEvent);

void Describe(TypeBuilder<NotiData>& type) {
  type.About("A notice of the download worker, handed to the manager's callback and sent on as a facade message.")
      .Constructor<std::string, Value>()
      .Parameters("evName", "evParam")
      .Property("evName", &NotiData::evName)
      .Note(
          "\"UpdateProgress\" while a file downloads, \"UpdateDownload\" once it is complete; also the name of the facade message.")
      .Property("evParam", &NotiData::evParam)
      .Note(
          "For \"UpdateProgress\" a speed text such as \"1882.45 kb/s\", never a fraction; for \"UpdateDownload\" the file's path, or nil after \"UpdateExtract\".");
}
OSTRADA_REGISTER(NotiData);

void Describe(TypeBuilder<ThreadManager>& type) {
  type.About(
          "Downloads files away from the main thread and reports on them there, to one callback and as facade messages.")
      .Base<Manager>()
      .Method("AddEvent", &ThreadManager::AddEvent)
      .Parameters("ev", "func")
      .Note(
          "The manager keeps one callback: func replaces it, so it hears earlier downloads too. A failed download never reports \"UpdateDownload\"; its path is logged.");
}
OSTRADA_REGISTER(ThreadManager);
OSTRADA_REGISTER_DELEGATE(
    "System.Action_NotiData", ThreadManager::NoticeHandler, {"notice"},
    "On the main thread, in order: \"UpdateProgress\" notices while a file downloads, then one \"UpdateDownload\" with its path.");

}  // namespace ostrada
