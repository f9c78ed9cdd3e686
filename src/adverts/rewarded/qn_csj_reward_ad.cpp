/*
 * Turns the mediation service's events into log lines and into calls on QNAdCsj that run on the
 * main thread. LoadListener makes the listener for one load, and ShowListeners makes the set for
 * one showing. An event is logged on the thread where it arrives, and then its work is handed over
 * by RunOnMainThread or NowOrNextFrame. Listeners that call the provider share its ownership, so
 * it outlives work that is still queued.
 */
#include "adverts/rewarded/qn_csj_reward_ad.h"

#include "adverts/rewarded/provider_statics.h"
#include "adverts/rewarded/qn_ad_csj.h"
#include "platform/main_thread.h"
#include "services/qn_log.h"

namespace ostrada {
namespace {

using Statics = ProviderStatics<QNAdCsj>;

// MainThreadId has to hold this number before NowOrNextFrame runs anything directly; until then it
// posts even from the main thread.
constexpr int kMainThreadNumber = 1;

// Call it before the work changes threads, since the flag tells which thread the service itself
// used.
void Note(std::string_view text) {
  QNLog::log("{}, on the main thread: {}", Log::Outside(text), Log::Flag(Application::IsMainThread()));
}

/// The provider knows the main thread only once the scripts have told it the number.
bool IsOnKnownMainThread() { return Application::IsMainThread() && Statics::Get().MainThreadId == kMainThreadNumber; }

// The work may run inside this call or after it, so a caller can't count on its effects on return.
// The thread is tested first, and the short circuit keeps other threads from reading the
// provider's statics.
void NowOrNextFrame(std::function<void()> work) { IsOnKnownMainThread() ? work() : Application::Post(std::move(work)); }

/// Logs the events of one video.
class LoggingListener : public Mediation::InteractionListener {
 public:
  explicit LoggingListener(std::string video) : video_(std::move(video)) {}

  void OnShown() override { Note(video_ + " shown"); }
  void OnBarClicked() override { Note(video_ + " bar clicked"); }
  void OnSkipped() override { Note(video_ + " skipped"); }
  void OnCompleted() override { Note(video_ + " completed"); }
  void OnVideoError() override { Note(video_ + " failed to play"); }
  void OnClosed() override { Note(video_ + " closed"); }
  void OnRewardArrived(bool valid, int type, const std::string& extra) override {
    Note(fmt::format("{} reward: valid {}, type {} {}", video_, Log::Flag(valid), type, extra));
  }

 private:
  // Constant after construction, so events on different threads can read it without a lock.
  const std::string video_;
};

/// The scripts hear nothing of the "watch again" video, not even its reward.
class RewardAgainAdInteractionListener : public LoggingListener {
 public:
  RewardAgainAdInteractionListener() : LoggingListener("second video") {}
};

class RewardAdPlayAgainController : public Mediation::PlayAgainController {
 public:
  // The offer is returned to the service at once, while the count is stored by work on the main
  // thread, which captures it by value because this call may have ended by then. A count of 3
  // gives the amount "3个".
  Offer OnPlayAgainOffered(int count) override {
    RunOnMainThread([count] { Statics::Get().MNextPlayAgainCount = count; });
    return {.allowed = true, .reward_name = "金币", .reward_amount = fmt::format("{}个", count)};
  }
};

class QNAppDownloadListener : public Mediation::DownloadListener {
 public:
  void OnDownload(Mediation::DownloadState state, const std::string& app_name) override {
    // Indexed by the state's value, so the order has to follow Mediation::DownloadState: value 3
    // logs "failed". A value past the last name makes at() throw instead of reading beyond the
    // array.
    constexpr std::array kStates{"idle", "downloading", "paused", "failed", "finished", "installed"};
    Note(fmt::format("download of {}: {}", app_name, kStates.at(static_cast<std::size_t>(state))));
  }
};

}  // namespace

// Hands each event of a load back with the number of its request, which lets QNAdCsj tell one load
// from another.
class QNCsjRewardAd::RewardVideoAdListener : public Mediation::LoadListener {
 public:
  RewardVideoAdListener(std::shared_ptr<QNAdCsj> provider, std::int64_t request)
      : qnAdCsj(std::move(provider)), request_(request) {}

  void OnError(int code, const std::string& message) override {
    Note(fmt::format("video failed to load: {} {}", code, message));
    // The code and message end in the log; the provider learns only which request failed.
    NowOrNextFrame(std::bind_front(&QNAdCsj::OnLoadError, qnAdCsj, request_));
  }

  void OnLoaded(std::shared_ptr<Mediation::RewardAd> ad) override {
    Note("video loaded");
    // The advert is moved into the queued call, so the listener keeps no share in it.
    RunOnMainThread(std::bind_front(&QNAdCsj::OnLoaded, qnAdCsj, request_, std::move(ad)));
  }

  void OnCached() override {
    Note("video cached");
    NowOrNextFrame(std::bind_front(&QNAdCsj::OnCached, qnAdCsj, request_));
  }

 private:
  const std::shared_ptr<QNAdCsj> qnAdCsj;
  const std::int64_t request_;
};

// Overrides just the two events that the provider has to hear, and calls the base in both so that
// they are still logged. The others are logged and go no further.
class QNCsjRewardAd::RewardAdInteractionListener : public LoggingListener {
 public:
  explicit RewardAdInteractionListener(std::shared_ptr<QNAdCsj> provider)
      : LoggingListener("video"), qnAdCsj(std::move(provider)) {}

  void OnRewardArrived(bool valid, int type, const std::string& extra) override {
    LoggingListener::OnRewardArrived(valid, type, extra);
    // A reward marked invalid is logged but not reported as complete. Closing is a separate event,
    // so Closed follows either way.
    if (valid) NowOrNextFrame(std::bind_front(&QNAdCsj::OnCompleteRewardAdCallBack, qnAdCsj));
  }

  void OnClosed() override {
    LoggingListener::OnClosed();
    // First, so that the advert is disposed before the report drops it.
    RunOnMainThread(std::bind_front(&QNAdCsj::OnVideoOver, qnAdCsj));
    NowOrNextFrame(std::bind_front(&QNAdCsj::OnCloseRewardAdCallBack, qnAdCsj, RewardState::Closed));
  }

 private:
  const std::shared_ptr<QNAdCsj> qnAdCsj;
};

std::shared_ptr<Mediation::LoadListener> QNCsjRewardAd::LoadListener(std::shared_ptr<QNAdCsj> provider,
                                                                     std::int64_t request) {
  return std::make_shared<RewardVideoAdListener>(std::move(provider), request);
}

// Builds new listeners for each showing. The provider goes to the first video's listener alone,
// which is why events of the second video can't reach the scripts' callback.
Mediation::RewardAd::Listeners QNCsjRewardAd::ShowListeners(std::shared_ptr<QNAdCsj> provider) {
  return {.video = std::make_shared<RewardAdInteractionListener>(std::move(provider)),
          .again_video = std::make_shared<RewardAgainAdInteractionListener>(),
          .download = std::make_shared<QNAppDownloadListener>(),
          .play_again = std::make_shared<RewardAdPlayAgainController>()};
}

}  // namespace ostrada
