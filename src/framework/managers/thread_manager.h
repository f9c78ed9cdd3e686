#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/base.h"

namespace ostrada {

/// A job for the worker. "UpdateDownload" takes an address and the path of the file to write; "UpdateExtract" only
/// answers.
struct ThreadEvent {
  std::string Key;
  std::vector<Value> evParams;
};

/// What the worker reports: "UpdateProgress" with a speed, "UpdateDownload" with the path of a file that is complete.
struct NotiData {
  NotiData(std::string evName, Value evParam) : evName(std::move(evName)), evParam(std::move(evParam)) {}

  std::string evName;
  Value evParam;
};

/// Serves the scripts' downloads away from the main thread. Its notices arrive on the main thread, in the order they
/// were sent: first at the one callback, then as facade messages.
class ThreadManager : public Manager {
 public:
  using NoticeHandler = std::function<void(std::shared_ptr<NotiData>)>;

  void Start() override;
  void OnDestroy() override;

  /// Queues the event as it is now. `callback` replaces the earlier one, also for the events before this.
  void AddEvent(const ThreadEvent& event, NoticeHandler callback);

 private:
  /// An event without anything of the scripts' in it.
  struct Job {
    std::string key;
    std::vector<std::string> parameters;
  };

  // Off the main thread. They hold the manager only to post notices to it.
  void Work(std::stop_token stop, const Ref<ThreadManager>& self);
  static void Handle(const Job& job, const Ref<ThreadManager>& self);
  static void Download(const std::string& address, const std::string& path, std::stop_token stop,
                       const Ref<ThreadManager>& self);
  static void Notify(const Ref<ThreadManager>& self, const char* name, Value parameter);

  void OnSyncEvent(const NotiData& notice);

  NoticeHandler func;
  std::mutex m_lockObject;
  std::condition_variable_any event_added_;
  std::deque<Job> events;
  std::jthread thread;  ///< Last, so that it has ended before what it uses.
};

}  // namespace ostrada
