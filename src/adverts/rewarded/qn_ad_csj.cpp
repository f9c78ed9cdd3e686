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
  type.About(
          "Rewarded videos from the mediation service: every request loads a fresh advert and shows it once cached, without a retry.")
      .Base<QNAdInterface>()
      .Constructor()
      .Note("A second provider, beside Instance.")
      .StaticProperty("Instance", &QNAdCsj::Instance)
      .Note("Made on first use; QNAdMgr:GetAd never gives it.")
      .StaticProperty("m_strAppIdAndroid", &QNAdCsj::m_strAppIdAndroid)
      .Note("From the setting \"mediation.appId.android\", which every platform but the iPhone uses.")
      .StaticProperty("m_strAppIdIos", &QNAdCsj::m_strAppIdIos)
      .Note("From the setting \"mediation.appId.iphone\".")
      .StaticProperty("CONFIG_JSON_STR", &QNAdCsj::CONFIG_JSON_STR)
      .Note("From the setting \"mediation.configuration\", handed to the service unchanged.")
      .Constant("m_strAppName", QNAdCsj::m_strAppName)
      .Constant("m_bUseMediation", QNAdCsj::m_bUseMediation)
      .Method("OnCompleteRewardAdCallBack", &QNAdCsj::OnCompleteRewardAdCallBack)
      .Note("Reports Complete to the callback at once.")
      .Method("OnCloseRewardAdCallBack", &QNAdCsj::OnCloseRewardAdCallBack)
      .Parameters("state")
      .Note("Lets go of the held advert, then reports the state to the callback at once.")
      .Property("m_bPlaying", &QNAdCsj::m_bPlaying)
      .Note("Whether a video shows; IsPlaying always answers false.")
      .Property("rewardAd", &QNAdCsj::rewardAd)
      .Note(
          "nil until a requested advert has loaded, and again once it has failed or closed, or the next request came.");
  ProviderStatics<QNAdCsj>::AddTo(type, {"Set it to 1, the main thread's number, and results that arrive on the main "
                                         "thread come at once; else in the next frame.",
                                         "Kept for the scripts: nothing sets it.",
                                         "The last number of \"watch again\" videos that the service offered."});
}
OSTRADA_REGISTER(QNAdCsj);

}  // namespace ostrada
