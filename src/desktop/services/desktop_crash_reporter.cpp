/*
 * Gathers uncaught errors from the log's listener and writes them to a file. `Init` must come
 * before `EnableExceptionHandler`, which installs no listener without an account.
 */
#include "desktop/services/desktop_crash_reporter.h"

#include "platform/error.h"
#include "platform/files.h"

namespace ostrada {
namespace {

constexpr int kMaxErrors = 20;  // a script that fails in every frame must not keep the disk busy

}  // namespace

// The listener is bound to this object, so it must be gone before the object is.
DesktopCrashReporter::~DesktopCrashReporter() { Log::SetUncaughtListener(nullptr); }

void DesktopCrashReporter::Init(const std::string& app_id) {
  has_account_ = !app_id.empty();
  if (debug_) Log::Info("crash reporter: {}", has_account_ ? "reports go to " + report_file_ : "no account");
}

void DesktopCrashReporter::EnableExceptionHandler() {
  if (has_account_) Log::SetUncaughtListener(std::bind_front(&DesktopCrashReporter::Report, this));
}

void DesktopCrashReporter::Report(std::string_view error) {
  if (error_count_ == kMaxErrors) return;
  ++error_count_;
  // The text grows in memory and is written whole each time, so an error whose write failed is
  // included in the next one.
  report_.append(error).append("\n\n");
  try {
    Files::Write(report_file_, report_);
  } catch (const Error& failure) {
    Log::Warning("crash reporter: {}", failure.what());
  }
}

}  // namespace ostrada
