#pragma once

#include "platform/analytics.h"

namespace ostrada {

/// Stands in for the analytics service: what would be uploaded is logged, each behind "analytics: ". Keys, user names
/// and invitation codes are left out.
class DesktopAnalytics : public AnalyticsService {
 public:
  explicit DesktopAnalytics(std::string device_id) : device_id_(std::move(device_id)) {}

  void EnableBackgroundSessions() override;
  void Init(const std::string& app_key, const std::string& channel, const std::string& custom) override;
  std::string DeviceId() const override { return device_id_; }
  void OnPageBegin(const std::string& page) override;
  void OnPageEnd(const std::string& page) override;
  void OnReceiveDeepLink(const std::string& link) override;
  void OnRegister(const std::string& user, const AnalyticsProfile& profile, const std::string& invitation) override;
  void OnLogin(const std::string& user, const AnalyticsProfile& profile) override;
  void OnProfileUpdate(const AnalyticsProfile& profile) override;
  void OnEvent(const std::string& name, const Parameters& parameters) override;

  /// Makes the service fail as it does on a phone: silently, by losing what it is given.
  bool failing = false;

 private:
  void Upload(std::string_view record) const;

  std::string device_id_;
};

}  // namespace ostrada
