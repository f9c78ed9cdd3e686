#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace ostrada {

enum class RewardState {
  Complete = 1,  ///< The reward was earned.
  Closed = 2,    ///< The video was closed, whatever the result.
  Clicked = 3,
  Fail = 4,  ///< The video could not be loaded.
};

/// The places in the game that offer an advert.
enum class EAdCodeId {
  E_ACI_Sign,
  E_ACI_Money,
  E_ACI_Coin,
  E_ACI_Refit,
  E_ACI_ShopBuy,
  E_ACI_Overtime,
  E_ACI_LoadAndUnload,
  E_ACI_Quadruple,
  E_ACI_Drive,
  E_ACI_BuyCar,
  E_ACI_Other,
};

/// By value. The settings name the placements so too.
inline constexpr std::array<std::string_view, 11> kPlacementNames{
    "E_ACI_Sign",          "E_ACI_Money",     "E_ACI_Coin",  "E_ACI_Refit",  "E_ACI_ShopBuy", "E_ACI_Overtime",
    "E_ACI_LoadAndUnload", "E_ACI_Quadruple", "E_ACI_Drive", "E_ACI_BuyCar", "E_ACI_Other"};

/// A provider of rewarded videos: `InitSDK` once, `SetShowRewardCallBack`, then `LoadRewardAd` for each video. Its
/// state and its calls into the scripts belong to the main thread, whichever thread its service reports on.
class QNAdInterface {
 public:
  virtual ~QNAdInterface() = default;

  virtual void InitSDK(int androidID) = 0;
  bool GetInitResult() const { return m_bInit; }

  /// The service's slot identifier for a placement.
  virtual std::string getAdCodeId(EAdCodeId id) const = 0;

  /// Shows the placement's video, loading it first when needed.
  virtual void LoadRewardAd(EAdCodeId id) = 0;
  void SetShowRewardCallBack(std::function<void(RewardState)> callback) { rewardCallBack = std::move(callback); }

  // Scripts call these, but neither provider has full-screen videos or advert types.
  void LoadFullScreenVideoAd(const std::string& /*strAdCodeId*/) {}
  void SetFullScreenCallBack(std::function<void(int)> callback) { fullScreenCallBack = std::move(callback); }
  void SetAdType(int /*type*/) {}
  int GetAdType() const { return 0; }

  /// Plays a placement from the provider's automatic budget. True when one was started.
  virtual bool AutoAd() = 0;
  virtual bool IsPlaying() const = 0;
  virtual bool IsEnd() const = 0;

  bool m_bInit = false;  ///< The service has reported its initialisation.

 protected:
  /// The identifier in the settings "`service`.slots" for this platform, or their fallback.
  static std::string SlotSetting(std::string_view service, EAdCodeId id);

  /// Calls the scripts' callback, if there is one. Its error is logged, so that the provider's own work goes on.
  void Report(RewardState state) const;

 private:
  std::function<void(RewardState)> rewardCallBack;
  std::function<void(int)> fullScreenCallBack;
};

}  // namespace ostrada
