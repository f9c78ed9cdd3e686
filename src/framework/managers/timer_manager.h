#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/base.h"

namespace ostrada {

class ITimerBehaviour {
 public:
  virtual void TimerUpdate() = 0;

 protected:
  ~ITimerBehaviour() = default;
};

struct TimerInfo {
  TimerInfo(std::string className, Value target) : target(std::move(target)), className(std::move(className)) {}

  std::int64_t tick = 0;  ///< How often it has run.
  bool stop = false;
  bool deleted = false;  ///< Scripts know it as `delete`.

  /// An engine object that implements `ITimerBehaviour`, or a script's table with a function `TimerUpdate`.
  Value target;
  std::string className;
};

/// Calls its timers' targets, in the order they were added, once an interval. Main thread.
class TimerManager : public Manager {
 public:
  using Timer = std::shared_ptr<TimerInfo>;

  float interval = 0;  ///< In seconds. A change counts from the next `StartTimer`.

  void Start() override;

  /// Runs the timers at once and then every `value` seconds, in place of any earlier schedule.
  void StartTimer(float value);
  void StopTimer() { schedule_.Stop(); }

  void AddTimerEvent(const Timer& info);

  // These leave a timer alone that was not added.
  void RemoveTimerEvent(const Timer& info);
  void StopTimerEvent(const Timer& info);
  void ResumeTimerEvent(const Timer& info);

 private:
  bool Holds(const Timer& info) const;
  void Run();

  std::vector<Timer> objects;
  RoutineHandle schedule_;
};

}  // namespace ostrada
