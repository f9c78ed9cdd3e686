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
  type.Constructor()
      .StaticProperty("Instance", &TDGAProfileManager::Instance)
      .Method("onPageBegin", &TDGAProfileManager::onPageBegin)
      .Method("onPageEnd", &TDGAProfileManager::onPageEnd)
      .Method("onReceiveDeepLink", &TDGAProfileManager::onReceiveDeepLink)
      .Method("onRegister", &TDGAProfileManager::onRegister)
      .Method("onLogin", &TDGAProfileManager::onLogin)
      .Method("onProfileUpdate", &TDGAProfileManager::onProfileUpdate)
      .Method("onCustomEvent", &TDGAProfileManager::onCustomEvent)
      .Method("onPassLevel", &TDGAProfileManager::onPassLevel);
}
OSTRADA_REGISTER(TDGAProfileManager);

}  // namespace ostrada
