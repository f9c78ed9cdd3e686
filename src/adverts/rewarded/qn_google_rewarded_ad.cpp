/*
 * Takes one placement's video through loading, showing and loading again. Preload and Show both
 * lead to Load, whose answer arrives in OnLoadEnded; a success lets the provider start its next
 * load ahead and plays the video if a Show is waiting. A video that closes or fails to open is
 * replaced by a new load. The slot holds its provider weakly, so each report first checks that it
 * still exists.
 */
#include "adverts/rewarded/qn_google_rewarded_ad.h"

#include "adverts/rewarded/qn_ad_google.h"
#include "platform/main_thread.h"
#include "platform/singleton.h"
#include "services/qn_log.h"

namespace ostrada {
namespace {

constexpr int kMaxRetries = 1;

}  // namespace

void QNGoogleRewardedAd::Preload() {
  Note("loads in the background");
  Load();
}

void QNGoogleRewardedAd::Show() {
  if (!m_googleRewardedAd || !m_googleRewardedAd->CanShow()) {
    // Set before Load, which may return early because a load is already running; that load then
    // finds the flag and shows the video when it ends.
    m_bLoadAutoPlay = true;
    return Load();
  }
  m_bPlaying = true;
  using Slot = QNGoogleRewardedAd;
  const auto self = shared_from_this();
  m_googleRewardedAd->Show({
      .opened = OnMainThread(&Slot::Note, self, "opened"),
      .impression_recorded = OnMainThread(&Slot::Note, self, "recorded an impression"),
      .clicked = OnMainThread(&Slot::Note, self, "was clicked"),
      .paid = OnMainThread(&Slot::OnPaid, self),
      .user_rewarded = OnMainThread(&Slot::Note, self, "rewarded the user"),
      .closed = OnMainThread(&Slot::OnClosed, self),
      .failed = OnMainThread(&Slot::OnShowFailed, self),
  });
}

// The old video is released even when a load is running. m_bLoading admits one request at a time
// and stays set until OnLoadEnded.
void QNGoogleRewardedAd::Load() {
  m_googleRewardedAd = nullptr;
  if (m_bLoading) return Note("正在加载中，请等待.");
  m_bLoading = true;
  Singleton<MobileAdsService>().LoadRewardedAd(m_strCode,
                                               OnMainThread(&QNGoogleRewardedAd::OnLoadEnded, shared_from_this()));
}

void QNGoogleRewardedAd::OnLoadEnded(std::shared_ptr<MobileRewardedAd> ad, const std::string& error) {
  // Cleared before anything else, or the retry in OnLoadFailed would be refused as a load still
  // running.
  m_bLoading = false;
  if (!ad || !error.empty()) return OnLoadFailed(error);
  m_googleRewardedAd = std::move(ad);
  // The new video is stored by now, so IsDueForPreload no longer picks this slot.
  if (const auto provider = m_qnAdGoogle.lock()) provider->loadAllRewardedCache();
  // The flag is cleared before Show, which sets it again if this video can't be shown.
  if (std::exchange(m_bLoadAutoPlay, false)) Show();
}

// With kMaxRetries at 1, a first failure finds m_nRetry at 0, raises it to 1 and loads again; a
// second finds 1, resets it to 0 and gives up. The waiting flag survives the retry, so a late
// success still plays.
void QNGoogleRewardedAd::OnLoadFailed(const std::string& error) {
  Note("failed to load: " + error);
  if (m_nRetry < kMaxRetries) {
    ++m_nRetry;
    return Load();
  }
  m_nRetry = 0;

  // A player who asked for a video is not made to pay for its absence. A load that nobody asked for earns nothing.
  const auto provider = m_qnAdGoogle.lock();
  // The exchange stands first so that the flag is cleared even when the provider is gone.
  if (!std::exchange(m_bLoadAutoPlay, false) || !provider) return;
  provider->OnCompleteRewardAdCallBack();
  provider->OnCloseRewardAdCallBack(RewardState::Closed);
}

void QNGoogleRewardedAd::OnPaid(std::int64_t micros, const std::string& currency) {
  Note(fmt::format("paid {} micros of {}", micros, currency));
  if (const auto provider = m_qnAdGoogle.lock()) provider->OnCompleteRewardAdCallBack();
}

void QNGoogleRewardedAd::OnClosed() {
  m_bPlaying = false;
  Load();
  // Last, so that a script which asks for the next video at once finds the slot in order.
  if (const auto provider = m_qnAdGoogle.lock()) provider->OnCloseRewardAdCallBack(RewardState::Closed);
}

void QNGoogleRewardedAd::OnShowFailed(const std::string& error) {
  Note("failed to open: " + error);
  m_bPlaying = false;
  Load();
}

void QNGoogleRewardedAd::Note(std::string_view text) const {
  QNLog::log("{} {}", kPlacementNames[static_cast<std::size_t>(m_eId)], Log::Outside(text));
}

}  // namespace ostrada
