#include "framework/managers/timer_manager.h"

#include <algorithm>

#include "framework/core/app_const.h"
#include "platform/describe.h"

namespace ostrada {
namespace {

/// False when the target has no `TimerUpdate`.
bool CallTimerUpdate(const Value& target) {
  if (target.Is<ScriptTable>()) {
    const auto update = target.As<ScriptTable>().Find<ScriptFunction>("TimerUpdate");
    if (update) (*update)(target);
    return update.has_value();
  }
  auto* behaviour = target.Is<Ref<Object>>() ? dynamic_cast<ITimerBehaviour*>(target.As<Ref<Object>>().Get()) : nullptr;
  if (behaviour) behaviour->TimerUpdate();
  return behaviour != nullptr;
}

}  // namespace

void TimerManager::Start() { StartTimer(AppConst::TimerInterval); }

void TimerManager::StartTimer(float value) {
  interval = value;
  StopTimer();
  schedule_ = CallRepeating(0, interval, [this] { Run(); });
}

bool TimerManager::Holds(const Timer& info) const { return std::ranges::count(objects, info) > 0; }

void TimerManager::AddTimerEvent(const Timer& info) {
  if (!Holds(info)) objects.push_back(info);
}

void TimerManager::RemoveTimerEvent(const Timer& info) {
  if (Holds(info)) info->deleted = true;
}

void TimerManager::StopTimerEvent(const Timer& info) {
  if (Holds(info)) info->stop = true;
}

void TimerManager::ResumeTimerEvent(const Timer& info) {
  if (Holds(info)) info->stop = false;
}

void TimerManager::Run() {
  for (const Timer& timer : std::vector(objects)) {
    if (timer->stop || timer->deleted) continue;
    Guard([&] {
      if (CallTimerUpdate(Value(timer->target)) && timer->tick < INT64_MAX) ++timer->tick;
    });
  }
  std::erase_if(objects, [](const Timer& timer) { return timer->deleted; });
}

void Describe(TypeBuilder<TimerInfo>& type) {
  type.Constructor<std::string, Value>()
      .Property("tick", &TimerInfo::tick)
      .Property("stop", &TimerInfo::stop)
      .Property("delete", &TimerInfo::deleted)
      .Property("target", &TimerInfo::target)
      .Property("className", &TimerInfo::className);
}
OSTRADA_REGISTER(TimerInfo);

void Describe(TypeBuilder<TimerManager>& type) {
  type.Base<Manager>()
      .Property("Interval", &TimerManager::interval)
      .Method("StartTimer", &TimerManager::StartTimer)
      .Method("StopTimer", &TimerManager::StopTimer)
      .Method("AddTimerEvent", &TimerManager::AddTimerEvent)
      .Method("RemoveTimerEvent", &TimerManager::RemoveTimerEvent)
      .Method("StopTimerEvent", &TimerManager::StopTimerEvent)
      .Method("ResumeTimerEvent", &TimerManager::ResumeTimerEvent);
}
OSTRADA_REGISTER(TimerManager);

}  // namespace ostrada
