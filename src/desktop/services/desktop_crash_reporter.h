#pragma once

#include <string_view>

#include "platform/crash_reporter.h"

namespace ostrada {

/// Stands in for the crash reporter: what would be uploaded goes into a file, which holds the first uncaught errors of
/// the last run that had any. Without an application identifier it fails as the service does, by reporting nothing.
class DesktopCrashReporter : public CrashReporter {
 public:
  explicit DesktopCrashReporter(std::string report_file) : report_file_(std::move(report_file)) {}
  ~DesktopCrashReporter() override;

  void SetDebugMode(bool on) override { debug_ = on; }
  void Init(const std::string& app_id) override;
  void EnableExceptionHandler() override;

 private:
  void Report(std::string_view error);

  std::string report_file_;
  std::string report_;
  int error_count_ = 0;
  bool debug_ = false;
  bool has_account_ = false;
};

}  // namespace ostrada
