/*
 * Each call from the game becomes one line of text, which goes through `Upload`, the one place
 * that writes it to the log. `Upload` also checks `failing`, so setting that flag silences all
 * events at once, and no caller is told.
 */
#include "desktop/services/desktop_analytics.h"

#include "platform/log.h"

namespace ostrada {
namespace {

std::string Summary(const AnalyticsProfile& profile) {
  return fmt::format("type={} gender={} age={}", profile.type, profile.gender, profile.age);
}

}  // namespace

void DesktopAnalytics::EnableBackgroundSessions() { Upload("background sessions on"); }

void DesktopAnalytics::Init(const std::string& app_key, const std::string& channel, const std::string&) {
  // Set before the upload below, so that an empty key loses the session line too. A later call
  // with a key does not clear the flag.
  if (app_key.empty()) failing = true;
  Upload("session on channel " + channel);
}

void DesktopAnalytics::OnPageBegin(const std::string& page) { Upload("page begin " + page); }

void DesktopAnalytics::OnPageEnd(const std::string& page) { Upload("page end " + page); }

void DesktopAnalytics::OnReceiveDeepLink(const std::string& link) { Upload("deep link " + link); }

void DesktopAnalytics::OnRegister(const std::string&, const AnalyticsProfile& profile, const std::string&) {
  Upload("register " + Summary(profile));
}

void DesktopAnalytics::OnLogin(const std::string&, const AnalyticsProfile& profile) {
  Upload("login " + Summary(profile));
}

void DesktopAnalytics::OnProfileUpdate(const AnalyticsProfile& profile) { Upload("profile " + Summary(profile)); }

void DesktopAnalytics::OnEvent(const std::string& name, const Parameters& parameters) {
  std::string record = "event " + name;
  for (const auto& [key, value] : parameters) {
    // A value may hold one of several types, and the generic lambda formats whichever is there:
    // the event "win" with level 3 becomes "event win level=3".
    record += ' ' + key + std::visit([](const auto& content) { return fmt::format("={}", content); }, value);
  }
  Upload(record);
}

void DesktopAnalytics::Upload(std::string_view record) const {
  if (!failing) Log::Info("analytics: {}", record);
}

}  // namespace ostrada
