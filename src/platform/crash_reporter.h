#pragma once

#include <string>

namespace ostrada {

/// The client library of the crash reporter. The application owns it. Main thread.
class CrashReporter {
 public:
  virtual ~CrashReporter() = default;

  /// In debug mode the reporter logs what it does.
  virtual void SetDebugMode(bool on) = 0;
  virtual void Init(const std::string& app_id) = 0;

  /// From now on every uncaught error, on any thread, is reported. Comes after `Init`.
  virtual void EnableExceptionHandler() = 0;
};

}  // namespace ostrada
