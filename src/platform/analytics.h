#pragma once

#include <map>
#include <string>
#include <variant>

namespace ostrada {

/// What the analytics service keeps about a user. Scripts fill it in.
struct AnalyticsProfile {
  std::string name;
  int type = 0;    ///< The kind of account, in the service's numbering.
  int gender = 0;  ///< 0 unknown, 1 male, 2 female.
  int age = 0;
};

/// The client library of the analytics service. The application owns it. Main thread.
class AnalyticsService {
 public:
  using Parameters = std::map<std::string, std::variant<double, std::string>>;

  virtual ~AnalyticsService() = default;

  /// Lets a session go on while the application is in the background. Comes before `Init`.
  virtual void EnableBackgroundSessions() = 0;
  virtual void Init(const std::string& app_key, const std::string& channel, const std::string& custom) = 0;

  /// The service's own identifier of this device.
  virtual std::string DeviceId() const = 0;

  virtual void OnPageBegin(const std::string& page) = 0;
  virtual void OnPageEnd(const std::string& page) = 0;
  virtual void OnReceiveDeepLink(const std::string& link) = 0;
  virtual void OnRegister(const std::string& user, const AnalyticsProfile& profile, const std::string& invitation) = 0;
  virtual void OnLogin(const std::string& user, const AnalyticsProfile& profile) = 0;
  virtual void OnProfileUpdate(const AnalyticsProfile& profile) = 0;
  virtual void OnEvent(const std::string& name, const Parameters& parameters) = 0;
};

}  // namespace ostrada
