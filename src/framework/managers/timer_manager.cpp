/*
 * Runs a list of timers from a single repeating schedule. Each run goes through the timers in the
 * order they were added, calls TimerUpdate on the target, be it a script's table or an engine
 * object, and counts the call. Stopping, resuming and removing only set flags on the shared
 * TimerInfo; Run reads them and is the one place that takes timers out of the list.
 */
#include "framework/managers/timer_manager.h"

#include <algorithm>

#include "framework/core/app_const.h"
#include "platform/describe.h"

namespace ostrada {
namespace {

/// False when the target has no `TimerUpdate`.
bool CallTimerUpdate(const Value& target) {
  // A table's function is looked up anew at each call, so a script may replace it between runs. It
  // gets the table as its argument, as in target:TimerUpdate().
  if (target.Is<ScriptTable>()) {
    const auto update = target.As<ScriptTable>().Find<ScriptFunction>("TimerUpdate");
    if (update) (*update)(target);
    return update.has_value();
  }
  // The cast goes from the engine object sideways to the interface. It gives null for an object
  // that does not implement it, which is then reported as false.
  auto* behaviour = target.Is<Ref<Object>>() ? dynamic_cast<ITimerBehaviour*>(target.As<Ref<Object>>().Get()) : nullptr;
  if (behaviour) behaviour->TimerUpdate();
  return behaviour != nullptr;
}

}  // namespace

void TimerManager::Start() { StartTimer(AppConst::TimerInterval); }

void TimerManager::StartTimer(float value) {
  interval = value;
  // Ends the earlier schedule before its handle in schedule_ is overwritten.
  StopTimer();
  schedule_ = CallRepeating(0, interval, [this] { Run(); });
}

bool TimerManager::Holds(const Timer& info) const { return std::ranges::count(objects, info) > 0; }

void TimerManager::AddTimerEvent(const Timer& info) {
  // Timers are compared by pointer, so two TimerInfo objects with the same target are both kept
  // and both called.
  if (!Holds(info)) objects.push_back(info);
}

void TimerManager::RemoveTimerEvent(const Timer& info) {
  // The mark takes effect at once, even during a run: a timer whose turn is still to come is
  // skipped. It stays in the list until the run ends.
  if (Holds(info)) info->deleted = true;
}

void TimerManager::StopTimerEvent(const Timer& info) {
  if (Holds(info)) info->stop = true;
}

void TimerManager::ResumeTimerEvent(const Timer& info) {
  if (Holds(info)) info->stop = false;
}

void TimerManager::Run() {
  // Goes over a copy, because a target may add timers while it is called, and growing the list
  // would invalidate the iteration. A timer added that way gets its first call in the next run.
  for (const Timer& timer : std::vector(objects)) {
    if (timer->stop || timer->deleted) continue;
    Guard([&] {
      // The count goes up only after a call that returned, so the first call sees 0 and one that
      // throws is not counted. The limit keeps the signed counter from overflowing.
      if (CallTimerUpdate(Value(timer->target)) && timer->tick < INT64_MAX) ++timer->tick;
    });
  }
  // Stopped timers stay in the list and can be resumed; only those marked deleted leave it.
  std::erase_if(objects, [](const Timer& timer) { return timer->deleted; });
}

void Describe(TypeBuilder<TimerInfo>& type) {
  type.About("One timer of the timer manager: the target that it calls, and how often it has.")
      .Constructor<std::string, Value>()
      .Parameters("className", "target")
      .Property("tick", &TimerInfo::tick)
      .Note(
          "How often the target's TimerUpdate has been called; it goes up after each call, so the first call reads 0.")
      .Property("stop", &TimerInfo::stop)
      .Property("delete", &TimerInfo::deleted)
      .Note("Once set, the timer is skipped and leaves the manager at the end of its next run.")
      .Property("target", &TimerInfo::target)
      .Note("Each run calls target:TimerUpdate(); a target without that function is skipped.")
      .Property("className", &TimerInfo::className);
}
OSTRADA_REGISTER(TimerInfo);

void Describe(TypeBuilder<TimerManager>& type) {
  type.About("Calls its timers' targets once an interval, in the order the timers were added.")
      .Base<Manager>()
      .Property("Interval", &TimerManager::interval)
      .Note(
          "Seconds of game time between runs, 1 at first. Setting it leaves the schedule as it is: StartTimer(value) changes it.")
      .Method("StartTimer", &TimerManager::StartTimer)
      .Parameters("value")
      .Note(
          "Sets Interval; runs the timers at the next repeating calls (in this frame when called from an update), then every value seconds.")
      .Method("StopTimer", &TimerManager::StopTimer)
      .Method("AddTimerEvent", &TimerManager::AddTimerEvent)
      .Parameters("info")
      .Note(
          "Its first call comes at the manager's next run, up to Interval seconds later; StartTimer runs them sooner. One added already is not added again.")
      .Method("RemoveTimerEvent", &TimerManager::RemoveTimerEvent)
      .Parameters("info")
      .Method("StopTimerEvent", &TimerManager::StopTimerEvent)
      .Parameters("info")
      .Method("ResumeTimerEvent", &TimerManager::ResumeTimerEvent)
      .Parameters("info");
}
OSTRADA_REGISTER(TimerManager);

}  // namespace ostrada
