#include "adverts/rewarded/qn_ad_interface.h"

#include "platform/application.h"
#include "platform/describe.h"
#include "platform/settings.h"

namespace ostrada {

std::string QNAdInterface::SlotSetting(std::string_view service, EAdCodeId id) {
  const auto index = static_cast<std::size_t>(id);
  if (Application::IsMobilePlatform() && index < kPlacementNames.size()) {
    const char* platform = Application::Platform() == RuntimePlatform::Android ? "android" : "iphone";
    std::string slot =
        Settings::Current().Text(fmt::format("{}.slots.{}.{}", service, platform, kPlacementNames[index]));
    if (!slot.empty()) return slot;
  }
  return Settings::Current().Text(fmt::format("{}.slots.fallback", service));
}

void QNAdInterface::Report(RewardState state) const {
  // A copy, because the callback may replace itself.
  if (rewardCallBack) Guard(std::bind_front(rewardCallBack, state));
}

void Describe(TypeBuilder<RewardState>& type) {
  type.Constant("Complete", RewardState::Complete)
      .Constant("Closed", RewardState::Closed)
      .Constant("Clicked", RewardState::Clicked)
      .Constant("Fail", RewardState::Fail);
}
OSTRADA_REGISTER(RewardState);
OSTRADA_REGISTER_DELEGATE("System.Action_RewardState", std::function<void(RewardState)>);

void Describe(TypeBuilder<EAdCodeId>& type) {
  for (std::size_t id = 0; id < kPlacementNames.size(); ++id) type.Constant(kPlacementNames[id], EAdCodeId(id));
}
OSTRADA_REGISTER(EAdCodeId);

void Describe(TypeBuilder<QNAdInterface>& type) {
  type.Method("InitSDK", &QNAdInterface::InitSDK, Defaults(0))
      .Method("GetInitResult", &QNAdInterface::GetInitResult)
      .Method("getAdCodeId", &QNAdInterface::getAdCodeId)
      .Method("LoadRewardAd", &QNAdInterface::LoadRewardAd)
      .Method("SetShowRewardCallBack", &QNAdInterface::SetShowRewardCallBack)
      .Method("LoadFullScreenVideoAd", &QNAdInterface::LoadFullScreenVideoAd)
      .Method("SetFullScreenCallBack", &QNAdInterface::SetFullScreenCallBack)
      .Method("SetAdType", &QNAdInterface::SetAdType)
      .Method("GetAdType", &QNAdInterface::GetAdType)
      .Method("AutoAd", &QNAdInterface::AutoAd)
      .Method("IsPlaying", &QNAdInterface::IsPlaying)
      .Method("IsEnd", &QNAdInterface::IsEnd)
      .Property("m_bInit", &QNAdInterface::m_bInit);
}
OSTRADA_REGISTER(QNAdInterface);

}  // namespace ostrada
