#pragma once

#include <functional>
#include <utility>

#include "platform/application.h"

namespace ostrada {

/// Runs `work` now on the main thread; from any other, at the start of the next frame.
inline void RunOnMainThread(std::function<void()> work) {
  Application::IsMainThread() ? work() : Application::Post(std::move(work));
}

/// A callback that any thread may call. It passes copies of its arguments to `target`, after `bound`, by the rule of
/// `RunOnMainThread`: `OnMainThread(&Slot::OnLoaded, shared_from_this())`.
template <class Target, class... Bound>
auto OnMainThread(Target target, Bound... bound) {
  return [=](auto... arguments) { RunOnMainThread(std::bind_front(target, bound..., std::move(arguments)...)); };
}

}  // namespace ostrada
