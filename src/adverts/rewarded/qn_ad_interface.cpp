/*
 * Finds the slot identifier that the settings give a placement, passes a video's result to the
 * scripts' callback, and describes the rewarded-video types to the scripts. The derived providers
 * share SlotSetting and Report, while what they override is reached through the virtual methods
 * registered at the end. The names in kPlacementNames serve both as settings keys and as script
 * constants, so the enum, the array and the settings have to agree.
 */
#include "adverts/rewarded/qn_ad_interface.h"

#include "platform/application.h"
#include "platform/describe.h"
#include "platform/settings.h"

namespace ostrada {

// For service "x" on Android, E_ACI_Coin has the value 2 and reads "x.slots.android.E_ACI_Coin"; a
// mobile platform other than Android reads the "iphone" branch. The cast to an unsigned index
// turns a negative id into a huge one, so the single upper bound rejects both ends.
std::string QNAdInterface::SlotSetting(std::string_view service, EAdCodeId id) {
  const auto index = static_cast<std::size_t>(id);
  if (Application::IsMobilePlatform() && index < kPlacementNames.size()) {
    const char* platform = Application::Platform() == RuntimePlatform::Android ? "android" : "iphone";
    std::string slot =
        Settings::Current().Text(fmt::format("{}.slots.{}.{}", service, platform, kPlacementNames[index]));
    if (!slot.empty()) return slot;
  }
  // Reached in three cases: off the phone, for an id beyond the named placements, and when the
  // placement's own entry is empty.
  return Settings::Current().Text(fmt::format("{}.slots.fallback", service));
}

// The state is bound to the copied callback, which gives Guard a call without arguments. With no
// callback set, the result is dropped and not kept for a later one.
void QNAdInterface::Report(RewardState state) const {
  // A copy, because the callback may replace itself.
  if (rewardCallBack) Guard(std::bind_front(rewardCallBack, state));
}

// Each Note describes the entry just before it, so a constant and its note have to move together.
void Describe(TypeBuilder<RewardState>& type) {
  type.About("How a rewarded video ended, as the scripts' result callback hears it.")
      .Constant("Complete", RewardState::Complete)
      .Note("The reward was earned; Closed follows when the video closes.")
      .Constant("Closed", RewardState::Closed)
      .Note("The video was closed, whatever the result.")
      .Constant("Clicked", RewardState::Clicked)
      .Note("Neither provider reports it.")
      .Constant("Fail", RewardState::Fail)
      .Note("The video could not be loaded; only the mediation provider reports it.");
}
OSTRADA_REGISTER(RewardState);
// This is the function type that SetShowRewardCallBack takes, and the two have to change together.
OSTRADA_REGISTER_DELEGATE(
    "System.Action_RewardState", std::function<void(RewardState)>, {"state"},
    "Called on the main thread with each result of a rewarded video: Complete for an earned reward, then Closed as it closes; Fail for a failed load of QNAdCsj's.");

void Describe(TypeBuilder<EAdCodeId>& type) {
  type.About("The places in the game that offer a rewarded video; the settings name each provider's slots after them.");
  // A constant's value is its position in the array: the name at index 4, E_ACI_ShopBuy, becomes
  // EAdCodeId(4). A placement inserted in the enum or the array alone would shift the script names
  // after it onto the wrong values.
  for (std::size_t id = 0; id < kPlacementNames.size(); ++id) type.Constant(kPlacementNames[id], EAdCodeId(id));
}
OSTRADA_REGISTER(EAdCodeId);

// The methods are bound through the base class, so a virtual one such as LoadRewardAd runs the
// override of whichever provider the script holds. Defaults(0) lets scripts leave out androidID.
void Describe(TypeBuilder<QNAdInterface>& type) {
  type.About(
          "A provider of rewarded videos: InitSDK once, then SetShowRewardCallBack, then LoadRewardAd for each video.")
      .Method("InitSDK", &QNAdInterface::InitSDK, Defaults(0))
      .Parameters("androidID")
      .Note(
          "Starts the provider's service; androidID is not used. GetInitResult is true once the service has answered.")
      .Method("GetInitResult", &QNAdInterface::GetInitResult)
      .Method("getAdCodeId", &QNAdInterface::getAdCodeId)
      .Parameters("id")
      .Note(
          "The service's slot for the placement, from the settings; their fallback off the phone, or where none is set.")
      .Method("LoadRewardAd", &QNAdInterface::LoadRewardAd)
      .Parameters("id")
      .Note(
          "Shows the placement's video, loading it first; QNAdGoogle ignores it until initialised, and reports Complete, Closed after two failed loads.")
      .Method("SetShowRewardCallBack", &QNAdInterface::SetShowRewardCallBack)
      .Parameters("callback")
      .Note("Replaces the result callback; it stays until it is replaced.")
      .Method("LoadFullScreenVideoAd", &QNAdInterface::LoadFullScreenVideoAd)
      .Parameters("strAdCodeId")
      .Note("Does nothing: neither provider has full-screen videos.")
      .Method("SetFullScreenCallBack", &QNAdInterface::SetFullScreenCallBack)
      .Parameters("callback(value)")
      .Note("Kept, but never called.")
      .Method("SetAdType", &QNAdInterface::SetAdType)
      .Parameters("type")
      .Note("Does nothing.")
      .Method("GetAdType", &QNAdInterface::GetAdType)
      .Note("Always 0.")
      .Method("AutoAd", &QNAdInterface::AutoAd)
      .Note(
          "Plays a placement from the provider's automatic budget; true when one was started. QNAdCsj always answers false.")
      .Method("IsPlaying", &QNAdInterface::IsPlaying)
      .Note("Whether the last requested video shows; QNAdCsj always answers false.")
      .Method("IsEnd", &QNAdInterface::IsEnd)
      .Note("Whether the last requested video has closed; QNAdCsj always answers false.")
      .Property("m_bInit", &QNAdInterface::m_bInit)
      .Note("Whether the service has reported its initialisation.");
}
OSTRADA_REGISTER(QNAdInterface);

}  // namespace ostrada
