#include "services/reporting/tdga_profile_manager.h"

#include "platform/describe.h"
#include "platform/singleton.h"

namespace ostrada {
namespace {

AnalyticsService& Service() { return Singleton<AnalyticsService>(); }

}  // namespace

std::shared_ptr<TDGAProfileManager> TDGAProfileManager::Instance() { return SharedSingleton<TDGAProfileManager>(); }

void TDGAProfileManager::onPageBegin(const std::string& pageName) const { Service().OnPageBegin(pageName); }

void TDGAProfileManager::onPageEnd(const std::string& pageName) const { Service().OnPageEnd(pageName); }

void TDGAProfileManager::onReceiveDeepLink(const std::string& link) const { Service().OnReceiveDeepLink(link); }

void TDGAProfileManager::onRegister(const std::string& userId, const AnalyticsProfile& profile,
                                    const std::string& invitationCode) const {
  Service().OnRegister(userId, profile, invitationCode);
}

void TDGAProfileManager::onLogin(const std::string& userId, const AnalyticsProfile& profile) const {
  Service().OnLogin(userId, profile);
}

void TDGAProfileManager::onProfileUpdate(const AnalyticsProfile& profile) const { Service().OnProfileUpdate(profile); }

void TDGAProfileManager::onCustomEvent(const std::string& eventName, double eventValue,
                                       const std::string& evetDesc) const {
  Service().OnEvent(eventName, {{"eventValue", eventValue}, {"事件描述", evetDesc}});
}

void Describe(TypeBuilder<TDGAProfileManager>& type) {
  type.About("The game's door to the analytics service: pages, the player's profile and custom events.")
      .Constructor()
      .StaticProperty("Instance", &TDGAProfileManager::Instance)
      .Method("onPageBegin", &TDGAProfileManager::onPageBegin)
      .Parameters("pageName")
      .Method("onPageEnd", &TDGAProfileManager::onPageEnd)
      .Parameters("pageName")
      .Method("onReceiveDeepLink", &TDGAProfileManager::onReceiveDeepLink)
      .Parameters("link")
      .Method("onRegister", &TDGAProfileManager::onRegister)
      .Parameters("userId", "profile", "invitationCode")
      .Method("onLogin", &TDGAProfileManager::onLogin)
      .Parameters("userId", "profile")
      .Method("onProfileUpdate", &TDGAProfileManager::onProfileUpdate)
      .Parameters("profile")
      .Method("onCustomEvent", &TDGAProfileManager::onCustomEvent)
      .Parameters("eventName", "eventValue", "evetDesc")
      .Note("Sends the event eventName with two values: \"eventValue\" and \"事件描述\", the description.")
      .Method("onPassLevel", &TDGAProfileManager::onPassLevel)
      .Parameters("userId", "levelName")
      .Note("Sends nothing: levels are not reported.");
}
OSTRADA_REGISTER(TDGAProfileManager);

}  // namespace ostrada
