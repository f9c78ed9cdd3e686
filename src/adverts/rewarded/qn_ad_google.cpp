#include "adverts/rewarded/qn_ad_google.h"

#include "adverts/rewarded/provider_statics.h"
#include "adverts/rewarded/qn_google_rewarded_ad.h"
#include "platform/main_thread.h"
#include "platform/random.h"
#include "platform/settings.h"
#include "services/qn_log.h"

namespace ostrada {
namespace {

using enum EAdCodeId;

constexpr std::pair<EAdCodeId, int> kAutomaticPlays[] = {
    {E_ACI_Sign, 1},     {E_ACI_Money, 10},        {E_ACI_Coin, 10},     {E_ACI_Refit, 1}, {E_ACI_ShopBuy, 2},
    {E_ACI_Overtime, 8}, {E_ACI_LoadAndUnload, 2}, {E_ACI_Quadruple, 4}, {E_ACI_Drive, 30}};

bool IsPreloaded(EAdCodeId id) { return id == E_ACI_Sign || id == E_ACI_Money || id == E_ACI_Drive; }

std::string_view AppKeySetting() {
  if (!Application::IsMobilePlatform()) return "mobileAds.appKey.other";
  return Application::Platform() == RuntimePlatform::Android ? "mobileAds.appKey.android" : "mobileAds.appKey.iphone";
}

}  // namespace

std::shared_ptr<QNAdGoogle> QNAdGoogle::Instance() { return SharedSingleton<QNAdGoogle>(); }

void QNAdGoogle::InitSDK(int) {
  m_strAppKey = Settings::Current().Text(AppKeySetting());
  Singleton<MobileAdsService>().Initialize(OnMainThread(&QNAdGoogle::OnInitialized, shared_from_this()));
}

void QNAdGoogle::OnInitialized(const std::string& status) {
  QNLog::log("mobile ads initialised: {}", status);
  m_bInit = true;
  initAdConfig();
}

std::string QNAdGoogle::getAdCodeId(EAdCodeId id) const { return SlotSetting("mobileAds", id); }

void QNAdGoogle::initAdConfig() {
  for (std::size_t index = 0; index < kPlacementNames.size(); ++index) {
    const auto id = static_cast<EAdCodeId>(index);
    m_dictAdRewardedData[id] =
        std::make_shared<QNGoogleRewardedAd>(weak_from_this(), id, getAdCodeId(id), IsPreloaded(id));
  }
  m_dictAutoAdData = {std::begin(kAutomaticPlays), std::end(kAutomaticPlays)};
  loadAllRewardedCache();
}

void QNAdGoogle::loadAllRewardedCache() {
  for (const auto& [id, slot] : m_dictAdRewardedData) {
    if (slot->IsDueForPreload()) return slot->Preload();
  }
}

void QNAdGoogle::LoadRewardAd(EAdCodeId id) {
  const auto slot = m_dictAdRewardedData.find(id);
  if (slot == m_dictAdRewardedData.end()) return;
  m_bEnd = false;
  m_curRewardedAd = slot->second;
  m_curRewardedAd->Show();
}

bool QNAdGoogle::AutoAd() {
  if (m_dictAutoAdData.empty()) return false;
  const auto drawn = std::next(m_dictAutoAdData.begin(), Random::Range(0, static_cast<int>(m_dictAutoAdData.size())));
  const EAdCodeId id = drawn->first;
  if (--drawn->second == 0) m_dictAutoAdData.erase(drawn);
  LoadRewardAd(id);
  return true;
}

bool QNAdGoogle::IsPlaying() const { return m_curRewardedAd && m_curRewardedAd->IsPlaying(); }

void QNAdGoogle::OnCompleteRewardAdCallBack() {
  if (!m_bAutoing) Report(RewardState::Complete);
}

void QNAdGoogle::OnCloseRewardAdCallBack(RewardState state) {
  m_bEnd = true;
  if (!m_bAutoing) Report(state);
}

void Describe(TypeBuilder<QNAdGoogle>& type) {
  type.About(
          "Rewarded videos from the mobile-ads service: a slot for each placement, and the busiest ones loaded ahead.")
      .Base<QNAdInterface>()
      .Constructor()
      .Note("A second provider, beside Instance.")
      .StaticProperty("Instance", &QNAdGoogle::Instance)
      .Note("Made on first use; QNAdMgr:GetAd gives it.")
      .Method("initAdConfig", &QNAdGoogle::initAdConfig)
      .Note(
          "Makes the slots anew, refills the automatic budget and starts to load ahead; InitSDK does it when it is done.")
      .Method("loadAllRewardedCache", &QNAdGoogle::loadAllRewardedCache)
      .Note("Starts the next load ahead, if one is due: E_ACI_Sign, E_ACI_Money and E_ACI_Drive, one after another.")
      .Method("loadRewardAdComplete", &QNAdGoogle::loadRewardAdComplete)
      .Note("The same as loadAllRewardedCache.")
      .Method("getAdAppKey", &QNAdGoogle::getAdAppKey)
      .Note("The service's key for this platform; empty before InitSDK.")
      .Method("ShowRewardedAd", &QNAdGoogle::ShowRewardedAd)
      .Note("Does nothing: LoadRewardAd shows the video.")
      .Method("OnCompleteRewardAdCallBack", &QNAdGoogle::OnCompleteRewardAdCallBack)
      .Note("Reports Complete to the callback, unless m_bAutoing is set.")
      .Method("OnCloseRewardAdCallBack", &QNAdGoogle::OnCloseRewardAdCallBack)
      .Parameters("state")
      .Note("Sets m_bEnd, then reports the state to the callback, unless m_bAutoing is set.")
      .Property("m_bCache", &QNAdGoogle::m_bCache)
      .Note("The scripts' own: the provider does not use it.")
      .Property("m_bAutoing", &QNAdGoogle::m_bAutoing)
      .Note("While it is set, the callback hears no result.")
      .Property("m_bEnd", &QNAdGoogle::m_bEnd)
      .Note("False from LoadRewardAd until the video's close; true at first.");
  ProviderStatics<QNAdGoogle>::AddTo(
      type, {"Kept for the scripts: this provider does not read it.", "Kept for the scripts: nothing sets it.",
             "Kept for the scripts: this provider does not set it."});
}
OSTRADA_REGISTER(QNAdGoogle);

}  // namespace ostrada
