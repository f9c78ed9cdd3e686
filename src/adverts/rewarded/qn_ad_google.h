#pragma once

#include <map>
#include <memory>

#include "adverts/rewarded/qn_ad_interface.h"

namespace ostrada {

class QNGoogleRewardedAd;

/// Rewarded videos from the mobile-ads service. It keeps a slot for each placement, and loads the busiest ones ahead,
/// one after another. Held by `std::shared_ptr`.
class QNAdGoogle : public QNAdInterface, public std::enable_shared_from_this<QNAdGoogle> {
 public:
  static std::shared_ptr<QNAdGoogle> Instance();

  void InitSDK(int androidID) override;
  std::string getAdCodeId(EAdCodeId id) const override;
  /// Ignored until the service has initialised.
  void LoadRewardAd(EAdCodeId id) override;
  bool AutoAd() override;
  /// Of the placement that was requested last.
  bool IsPlaying() const override;
  bool IsEnd() const override { return m_bEnd; }

  /// Makes new slots, refills the automatic budget and starts to load ahead.
  void initAdConfig();

  /// Starts the next load ahead, if one is due.
  void loadAllRewardedCache();
  void loadRewardAdComplete() { loadAllRewardedCache(); }

  const std::string& getAdAppKey() const { return m_strAppKey; }

  /// Scripts call it, but `LoadRewardAd` has shown the video already.
  void ShowRewardedAd() const {}

  void OnCompleteRewardAdCallBack();
  void OnCloseRewardAdCallBack(RewardState state);

  bool m_bCache = false;    ///< The scripts' own.
  bool m_bAutoing = false;  ///< While the scripts keep it set, they are told no result.
  bool m_bEnd = true;       ///< False from a request until its close report.

 private:
  void OnInitialized(const std::string& status);

  std::string m_strAppKey;
  std::map<EAdCodeId, std::shared_ptr<QNGoogleRewardedAd>> m_dictAdRewardedData;
  std::shared_ptr<QNGoogleRewardedAd> m_curRewardedAd;
  std::map<EAdCodeId, int> m_dictAutoAdData;  ///< The automatic plays that are left.
};

}  // namespace ostrada
