#include "adverts/rewarded/qn_ad_csj.h"

#include "adverts/rewarded/provider_statics.h"
#include "adverts/rewarded/qn_csj_reward_ad.h"
#include "platform/main_thread.h"
#include "platform/settings.h"
#include "services/qn_log.h"

namespace ostrada {
namespace {

constexpr float kVideoVolume = 0.3f;

Mediation::Configuration MakeConfiguration() {
  using enum Mediation::NetworkType;
  const bool on_iphone = Application::Platform() == RuntimePlatform::IPhone;
  return {
      .app_id = on_iphone ? QNAdCsj::m_strAppIdIos() : QNAdCsj::m_strAppIdAndroid(),
      .app_name = std::string(QNAdCsj::m_strAppName),
      .use_mediation = QNAdCsj::m_bUseMediation,
      .debug = true,
      .direct_download_networks = {Wifi, Mobile3G, Mobile4G},
      .local_configuration = QNAdCsj::CONFIG_JSON_STR(),
      .user_segment = {.user_id = "user",
                       .channel = "channel",
                       .sub_channel = "sub-channel",
                       .user_value_group = "value-group",
                       .age = 18,
                       .gender = "male",
                       .custom = {{"customKey", "customValue"}}},
      .privacy = {.may_record_audio = true,
                  .may_read_phone_state = false,
                  .may_use_location = false,
                  .latitude = 39.4,
                  .longitude = 115.7,
                  .use_advertising_id = false,
                  .limit_personalised_ads = false,
                  .programmatic_recommendation = false,
                  .forbid_caid = false},
  };
}

}  // namespace

std::shared_ptr<QNAdCsj> QNAdCsj::Instance() { return SharedSingleton<QNAdCsj>(); }

const std::string& QNAdCsj::m_strAppIdAndroid() { return Settings::Current().Text("mediation.appId.android"); }

const std::string& QNAdCsj::m_strAppIdIos() { return Settings::Current().Text("mediation.appId.iphone"); }

const std::string& QNAdCsj::CONFIG_JSON_STR() { return Settings::Current().Text("mediation.configuration"); }

void QNAdCsj::InitSDK(int) {
  Mediation::Service& service = Singleton<Mediation::Service>();
  service.Init(MakeConfiguration());
  service.Start(OnMainThread(&QNAdCsj::OnStarted, shared_from_this()));
}

void QNAdCsj::OnStarted(bool success, const std::string& message) {
  QNLog::log("mediation started: {} {}", Log::Flag(success), Log::Outside(message));
  m_bInit = success;
}

std::string QNAdCsj::getAdCodeId(EAdCodeId id) const { return SlotSetting("mediation", id); }

void QNAdCsj::LoadRewardAd(EAdCodeId id) {
  DisposeAd();
  const Mediation::Slot slot{.id = getAdCodeId(id),
                             .user_id = "user123",
                             .media_extra = "media_extra",
                             .orientation = Mediation::Orientation::Horizontal,
                             .volume = kVideoVolume};
  Singleton<Mediation::Service>().LoadRewardAd(slot,
                                               QNCsjRewardAd::LoadListener(shared_from_this(), ++latest_request_));
}

void QNAdCsj::OnLoadError(std::int64_t request) {
  if (request == latest_request_) OnCloseRewardAdCallBack(RewardState::Fail);
}

void QNAdCsj::OnLoaded(std::int64_t request, std::shared_ptr<Mediation::RewardAd> ad) {
  if (request != latest_request_) return ad->Dispose();
  rewardAd = std::move(ad);
}

void QNAdCsj::OnCached(std::int64_t request) {
  if (request != latest_request_) return;
  if (!rewardAd) return Log::Error("the mediation service cached a video, but no advert is held");
  if (m_bPlaying) return QNLog::log("a video is playing already");
  m_bPlaying = true;
  rewardAd->Show(QNCsjRewardAd::ShowListeners(shared_from_this()));
}

void QNAdCsj::OnVideoOver() {
  m_bPlaying = false;
  DisposeAd();
}

void QNAdCsj::DisposeAd() {
  if (const auto ad = std::exchange(rewardAd, nullptr)) ad->Dispose();
}

void QNAdCsj::OnCompleteRewardAdCallBack() { Report(RewardState::Complete); }

void QNAdCsj::OnCloseRewardAdCallBack(RewardState state) {
  DisposeAd();
  Report(state);
}

void Describe(TypeBuilder<QNAdCsj>& type) {
  type.Base<QNAdInterface>()
      .Constructor()
      .StaticProperty("Instance", &QNAdCsj::Instance)
      .StaticProperty("m_strAppIdAndroid", &QNAdCsj::m_strAppIdAndroid)
      .StaticProperty("m_strAppIdIos", &QNAdCsj::m_strAppIdIos)
      .StaticProperty("CONFIG_JSON_STR", &QNAdCsj::CONFIG_JSON_STR)
      .Constant("m_strAppName", QNAdCsj::m_strAppName)
      .Constant("m_bUseMediation", QNAdCsj::m_bUseMediation)
      .Method("OnCompleteRewardAdCallBack", &QNAdCsj::OnCompleteRewardAdCallBack)
      .Method("OnCloseRewardAdCallBack", &QNAdCsj::OnCloseRewardAdCallBack)
      .Property("m_bPlaying", &QNAdCsj::m_bPlaying)
      .Property("rewardAd", &QNAdCsj::rewardAd);
  ProviderStatics<QNAdCsj>::AddTo(type);
}
OSTRADA_REGISTER(QNAdCsj);

}  // namespace ostrada
