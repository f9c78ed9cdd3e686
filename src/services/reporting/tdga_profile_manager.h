#pragma once

#include <memory>
#include <string>

#include "platform/analytics.h"

namespace ostrada {

/// The game's door to the analytics service. Main thread.
class TDGAProfileManager {
 public:
  static std::shared_ptr<TDGAProfileManager> Instance();

  void onPageBegin(const std::string& pageName) const;
  void onPageEnd(const std::string& pageName) const;
  void onReceiveDeepLink(const std::string& link) const;
  void onRegister(const std::string& userId, const AnalyticsProfile& profile, const std::string& invitationCode) const;
  void onLogin(const std::string& userId, const AnalyticsProfile& profile) const;
  void onProfileUpdate(const AnalyticsProfile& profile) const;
  void onCustomEvent(const std::string& eventName, double eventValue, const std::string& evetDesc) const;

  /// Scripts call it, but levels are not reported.
  void onPassLevel(const std::string& /*userId*/, const std::string& /*levelName*/) const {}
};

}  // namespace ostrada
