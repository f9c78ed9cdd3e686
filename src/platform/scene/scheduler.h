#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/routine.h"
#include "platform/scene.h"

namespace ostrada {

/// A started routine, or a repeating call.
struct RunningRoutine {
  Behaviour* host = nullptr;  ///< Null once it has ended.
  bool stepping = false;

  // What it waits for.
  bool at_end_of_frame = false;
  double wake_time = 0;
  std::int64_t wake_frame = 0;

  std::optional<Routine> routine;
  Routine::Handle innermost;  ///< Where it resumes: in itself or in a routine that it awaits.

  std::function<void()> call;
  double interval = 0;
};

/// Resumes the routines and makes the repeating calls, in the order they were started.
class Scheduler {
 public:
  RoutineHandle Start(Behaviour& host, Routine routine);
  RoutineHandle Repeat(Behaviour& host, double delay, double interval, std::function<void()> call);

  static void Stop(RunningRoutine& running);
  static void StopHosted(Behaviour& host, bool also_repeating_calls);

  void RunDue();
  void RunEndOfFrame();

 private:
  std::shared_ptr<RunningRoutine> Add(Behaviour& host);
  template <class Predicate>
  void StepThose(Predicate is_due);
  static void Step(RunningRoutine& running);
  static void Resume(RunningRoutine& running);

  std::vector<std::shared_ptr<RunningRoutine>> running_;
};

}  // namespace ostrada
