#pragma once

#include <memory>
#include <string>

#include "adverts/rewarded/qn_ad_interface.h"
#include "platform/mobile_ads.h"

namespace ostrada {

class QNAdGoogle;

/// One placement of the mobile-ads provider: idle, loading, loaded or playing. The service's events are moved to the
/// main thread before they touch it, and keep it alive, so that a video outlasts a rebuilding of the slots.
class QNGoogleRewardedAd : public std::enable_shared_from_this<QNGoogleRewardedAd> {
 public:
  QNGoogleRewardedAd(std::weak_ptr<QNAdGoogle> provider, EAdCodeId id, std::string code, bool preload)
      : m_qnAdGoogle(std::move(provider)), m_eId(id), m_strCode(std::move(code)), m_bPreload(preload) {}

  bool IsDueForPreload() const { return m_bPreload && !m_googleRewardedAd && !m_bLoading && !m_bPlaying; }
  bool IsPlaying() const { return m_bPlaying; }

  void Preload();

  /// Shows the video now, or as soon as it has loaded.
  void Show();

 private:
  void Load();
  void OnLoadEnded(std::shared_ptr<MobileRewardedAd> ad, const std::string& error);
  void OnLoadFailed(const std::string& error);
  void OnPaid(std::int64_t micros, const std::string& currency);
  void OnClosed();
  void OnShowFailed(const std::string& error);
  void Note(std::string_view text) const;

  std::weak_ptr<QNAdGoogle> m_qnAdGoogle;
  EAdCodeId m_eId;
  std::string m_strCode;
  bool m_bPreload;
  std::shared_ptr<MobileRewardedAd> m_googleRewardedAd;
  bool m_bLoading = false;
  bool m_bLoadAutoPlay = false;  ///< A script waits for the video that is loading.
  bool m_bPlaying = false;
  int m_nRetry = 0;  ///< Failures since the slot last gave up. A success does not forgive them.
};

}  // namespace ostrada
