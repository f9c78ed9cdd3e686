#pragma once

#include <utility>

#include "platform/log.h"

namespace ostrada {

/// The services' log, which is always on. Any thread.
struct QNLog {
  template <class... Args>
  static void log(fmt::format_string<Args...> format, Args&&... args) {
    Log::Info("QNQN：{}", fmt::format(format, std::forward<Args>(args)...));
  }
};

}  // namespace ostrada
