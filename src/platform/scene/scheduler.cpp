/*
 * Runs routines and repeating calls for the behaviours that host them. Each has a shared
 * RunningRoutine record, in which a waiting coroutine, by way of its promise, notes when to go on.
 * RunDue and RunEndOfFrame step the records that are due, and a record whose host is null has
 * ended and is dropped at the end of the frame. A routine may be stopped from within its own step,
 * so its coroutine is freed only after that step returns.
 */
#include "platform/scene/scheduler.h"

#include <algorithm>

#include "platform/describe.h"
#include "platform/time.h"

namespace ostrada {
namespace {

// Looks outwards from the innermost routine through its callers: one dead subject in the chain
// ends the whole of it.
bool HasLostItsSubject(Routine::Handle innermost) {
  for (Routine::Handle routine = innermost; routine; routine = routine.promise().caller) {
    if (routine.promise().subject && !*routine.promise().subject) return true;
  }
  return false;
}

}  // namespace

std::coroutine_handle<> Routine::promise_type::ResumeCaller::await_suspend(Handle finished) const noexcept {
  const promise_type& promise = finished.promise();
  // The outermost routine has no caller; the no-op coroutine makes `resume` return to the
  // scheduler.
  if (!promise.caller) return std::noop_coroutine();
  return promise.running->innermost = promise.caller;
}

Routine::Handle Routine::await_suspend(Handle caller) {
  handle_.promise().caller = caller;
  handle_.promise().running = caller.promise().running;
  return caller.promise().running->innermost = handle_;
}

void Routine::await_resume() const {
  if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void Seconds::await_suspend(Routine::Handle routine) const {
  RunningRoutine& running = *routine.promise().running;
  running.at_end_of_frame = false;
  running.wake_time = Time::Now() + seconds_;
  // Even a wait of 0 seconds lasts until the next frame. At frame 10 and time 2, a wait of 0.5 is
  // due from frame 11 on, once time 2.5 is reached.
  running.wake_frame = Time::FrameCount() + 1;
}

void EndOfFrame::await_suspend(Routine::Handle routine) const { routine.promise().running->at_end_of_frame = true; }

bool RoutineHandle::IsRunning() const {
  const auto running = routine_.lock();
  return running && running->host;
}

void RoutineHandle::Stop() const {
  if (const auto running = routine_.lock()) Scheduler::Stop(*running);
}

RoutineHandle Scheduler::Start(Behaviour& host, Routine routine) {
  if (!routine.handle_) throw Error("this routine has been started already");
  const auto running = Add(host);
  routine.handle_.promise().running = running.get();
  // The handle stays valid when `routine` is moved below, since the coroutine frame itself does
  // not move.
  running->innermost = routine.handle_;
  running->routine = std::move(routine);
  Step(*running);
  return RoutineHandle(running);
}

RoutineHandle Scheduler::Repeat(Behaviour& host, double delay, double interval, std::function<void()> call) {
  const auto running = Add(host);
  running->wake_time = Time::Now() + delay;
  running->interval = interval;
  running->call = std::move(call);
  return RoutineHandle(running);
}

std::shared_ptr<RunningRoutine> Scheduler::Add(Behaviour& host) {
  const auto running = running_.emplace_back(std::make_shared<RunningRoutine>());
  running->host = &host;
  host.routines_.push_back(running.get());
  return running;
}

void Scheduler::Stop(RunningRoutine& running) {
  if (Behaviour* host = std::exchange(running.host, nullptr)) std::erase(host->routines_, &running);
  // A coroutine or function must not be destroyed while it executes; Step calls Stop again once it
  // is back.
  if (running.stepping) return;
  running.routine.reset();
  running.call = nullptr;
}

void Scheduler::StopHosted(Behaviour& host, bool also_repeating_calls) {
  if (host.routines_.empty()) return;
  // A copy, because Stop erases from `routines_`.
  for (RunningRoutine* running : std::vector(host.routines_)) {
    if (also_repeating_calls || !running->call) Stop(*running);
  }
}

void Scheduler::RunDue() {
  StepThose([](const RunningRoutine& running) {
    return !running.at_end_of_frame && Time::FrameCount() >= running.wake_frame && Time::HasReached(running.wake_time);
  });
}

void Scheduler::RunEndOfFrame() {
  StepThose([](const RunningRoutine& running) { return running.at_end_of_frame; });
  std::erase_if(running_, [](const auto& running) { return !running->host; });
}

template <class Predicate>
void Scheduler::StepThose(Predicate is_due) {
  // `count` is fixed, so what a step starts waits for a later pass; the index survives growth of
  // `running_`.
  for (std::size_t i = 0, count = running_.size(); i < count; ++i) {
    RunningRoutine& running = *running_[i];
    if (running.host && is_due(running)) Step(running);
  }
}

void Scheduler::Step(RunningRoutine& running) {
  running.stepping = true;
  if (running.call) {
    // Keeps the rhythm but makes up no missed calls: due at 1 with an interval of 0.5, it is next
    // due at 1.5 if run at 1.2, but at 3 if run at 3.
    running.wake_time = std::max(running.wake_time + running.interval, Time::Now());
    Guard(running.call);
  } else {
    Resume(running);
  }
  running.stepping = false;
  if (!running.host) Stop(running);
}

void Scheduler::Resume(RunningRoutine& running) {
  if (HasLostItsSubject(running.innermost)) return Stop(running);
  running.innermost.resume();
  if (!running.routine->handle_.done()) return;
  // The frame that holds the error outlives this call, as `stepping` is still set.
  Stop(running);
  Guard([&] { running.routine->await_resume(); });
}

void Describe(TypeBuilder<Routine>& type) {
  type.About(
      "A native procedure that runs across frames, as some methods give it; it starts when a behaviour or Engine.StartRoutine takes it.");
}
OSTRADA_REGISTER_ENGINE(Routine);

void Describe(TypeBuilder<RoutineHandle>& type) {
  type.About("A started routine or repeating call, by which it can be stopped; dropping it stops nothing.")
      .ReadOnly("isRunning", &RoutineHandle::IsRunning)
      .Method("Stop", &RoutineHandle::Stop)
      .Note("A routine that stops itself runs on to its next wait.");
}
OSTRADA_REGISTER_ENGINE(RoutineHandle);

}  // namespace ostrada
