/*
 * Plays the course of an advert as a series of listener calls, without any video. A load hands out
 * an `Advert`, whose `Show` picks a course and sends it through `Send`, as the other events are,
 * so listeners are not called from within the game's own call. The adverts refer back to the
 * service, which must outlive them.
 */
#include "desktop/services/desktop_mediation.h"

#include <utility>

#include "platform/application.h"
#include "platform/network.h"

namespace ostrada {
namespace {

using Showing = DesktopMediation::Showing;

constexpr int kNoAdvertCode = 1;
constexpr int kBasicReward = 0;
constexpr int kPlayAgainCount = 2;

void Watch(Mediation::InteractionListener& video) {
  video.OnCompleted();
  video.OnRewardArrived(true, kBasicReward, {});
}

// Only the player's second viewing depends on the game: if it does not allow another play, the
// download events have still been sent, and the first video then closes as usual.
void DownloadAndWatchAgain(const Mediation::RewardAd::Listeners& listeners) {
  using enum Mediation::DownloadState;
  listeners.video->OnBarClicked();
  for (const auto state : {Idle, Downloading, Finished, Installed}) listeners.download->OnDownload(state, "an app");
  if (!listeners.play_again->OnPlayAgainOffered(kPlayAgainCount).allowed) return;
  listeners.again_video->OnShown();
  Watch(*listeners.again_video);
}

void Play(Showing showing, const Mediation::RewardAd::Listeners& listeners) {
  Mediation::InteractionListener& video = *listeners.video;
  video.OnShown();
  switch (showing) {
    case Showing::Watched:
      Watch(video);
      break;
    case Showing::WatchedTwice:
      Watch(video);
      DownloadAndWatchAgain(listeners);
      break;
    case Showing::Skipped:
      video.OnSkipped();
      video.OnRewardArrived(false, kBasicReward, {});
      break;
    case Showing::VideoError:
      video.OnVideoError();
      break;
  }
  // Sent in each case, after an error or a skip as well.
  video.OnClosed();
}

}  // namespace

class DesktopMediation::Advert : public Mediation::RewardAd {
 public:
  explicit Advert(DesktopMediation& service) : service_(service) { ++service_.undisposed_; }

  void Show(Listeners listeners) override {
    // The course is settled now, not when the events run, so a later change of `showing` does not
    // affect it. A disposed advert reports a video error.
    service_.Send(std::bind_front(Play, disposed_ ? Showing::VideoError : service_.showing, std::move(listeners)));
  }

  void Dispose() override {
    // The exchange makes a second call harmless to the count. Only this lowers it: an advert
    // merely dropped still counts as undisposed.
    if (!std::exchange(disposed_, true)) --service_.undisposed_;
  }

 private:
  DesktopMediation& service_;
  bool disposed_ = false;
};

void DesktopMediation::Init(const Mediation::Configuration& configuration) {
  configured_ = !configuration.app_id.empty();
}

void DesktopMediation::Start(std::function<void(bool, const std::string&)> done) {
  // Set before `done` hears of it, so a load made in between is already accepted.
  started_ = configured_ && !fails_to_start;
  Send(std::bind_front(std::move(done), started_, started_ ? "ok" : "The account was refused"));
}

void DesktopMediation::LoadRewardAd(const Mediation::Slot& slot, std::shared_ptr<Mediation::LoadListener> listener) {
  const bool told_to_fail = loads_to_fail > 0;
  // Used up even when the load would have failed anyway, such as without a network.
  if (told_to_fail) --loads_to_fail;
  if (told_to_fail || !started_ || slot.id.empty() || !Network::IsReachable()) {
    return SendAfter(error_delay_frames, [listener] { listener->OnError(kNoAdvertCode, "No advert is available"); });
  }
  Send([listener, advert = std::make_shared<Advert>(*this)] {
    listener->OnLoaded(advert);
    listener->OnCached();
  });
}

void DesktopMediation::Send(std::function<void()> events) {
  uses_own_thread ? thread.Post(std::move(events)) : Application::Post(std::move(events));
}

void DesktopMediation::SendAfter(int frames, std::function<void()> events) {
  if (frames <= 0) return Send(std::move(events));
  // Each pass through the main thread's queue takes one frame off: with 2, the events are posted
  // twice before `Send` takes them.
  Application::Post([this, frames, events = std::move(events)]() mutable { SendAfter(frames - 1, std::move(events)); });
}

}  // namespace ostrada
