#pragma once

#include <memory>

#include "adverts/rewarded/qn_ad_interface.h"
#include "platform/mediation.h"

namespace ostrada {

/// Rewarded videos from the mediation service. Every request loads a fresh advert and shows it once it is cached;
/// nothing is kept or retried. Held by `std::shared_ptr`.
class QNAdCsj : public QNAdInterface, public std::enable_shared_from_this<QNAdCsj> {
 public:
  static constexpr std::string_view m_strAppName = "Ostrada";
  static constexpr bool m_bUseMediation = true;

  static std::shared_ptr<QNAdCsj> Instance();

  static const std::string& m_strAppIdAndroid();
  static const std::string& m_strAppIdIos();
  static const std::string& CONFIG_JSON_STR();

  void InitSDK(int androidID) override;
  std::string getAdCodeId(EAdCodeId id) const override;
  void LoadRewardAd(EAdCodeId id) override;

  // This provider has no automatic budget, and answers neither question: `m_bPlaying` tells.
  bool AutoAd() override { return false; }
  bool IsPlaying() const override { return false; }
  bool IsEnd() const override { return false; }

  void OnCompleteRewardAdCallBack();
  /// Also disposes of the held advert.
  void OnCloseRewardAdCallBack(RewardState state);

  bool m_bPlaying = false;
  std::shared_ptr<Mediation::RewardAd> rewardAd;

 private:
  friend struct QNCsjRewardAd;

  void OnStarted(bool success, const std::string& message);
  void OnLoadError(std::int64_t request);
  void OnLoaded(std::int64_t request, std::shared_ptr<Mediation::RewardAd> ad);
  void OnCached(std::int64_t request);
  void OnVideoOver();
  void DisposeAd();

  std::int64_t latest_request_ = 0;  ///< Counts the requests. What an earlier one reports changes nothing.
};

}  // namespace ostrada
