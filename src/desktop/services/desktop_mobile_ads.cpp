/*
 * Loads and shows rewarded adverts by posting their outcome to the service's thread. What happens
 * is decided in the calling thread, from the fields as they are then, and only the callbacks run
 * on the other one.
 */
#include "desktop/services/desktop_mobile_ads.h"

#include "platform/network.h"

namespace ostrada {

class DesktopMobileAds::Advert : public MobileRewardedAd {
 public:
  explicit Advert(DesktopMobileAds& service) : service_(service), generation_(service.generation_) {}

  // An advert keeps the generation it was loaded in: one loaded at 0 cannot be shown once
  // `ExpireAdverts` has made it 1.
  bool CanShow() const override { return !shown_ && generation_ == service_.generation_; }

  void Show(Events events) override {
    // Asked before `shown_` is set, or even the first showing would fail. A second one does.
    const Showing showing = CanShow() ? service_.showing : Showing::FailsToOpen;
    shown_ = true;
    service_.thread.Post([showing, events = std::move(events)] { Play(showing, events); });
  }

 private:
  static constexpr std::int64_t kRevenueMicros = 10'000;

  static void Play(Showing showing, const Events& events) {
    if (showing == Showing::FailsToOpen) return events.failed("The video could not be opened");
    events.opened();
    events.impression_recorded();
    if (showing == Showing::Paid) events.paid(kRevenueMicros, "USD");
    events.user_rewarded();
    events.closed();
  }

  DesktopMobileAds& service_;
  int generation_;
  bool shown_ = false;
};

void DesktopMobileAds::Initialize(std::function<void(const std::string&)> done) {
  thread.Post(std::bind_front(std::move(done), "Ready"));
}

void DesktopMobileAds::LoadRewardedAd(const std::string& slot_id, LoadHandler done) {
  // Called directly and before the checks, so it can still change the outcome of this very load.
  if (on_load) on_load(slot_id);
  if (loads_to_fail > 0) {
    --loads_to_fail;
    thread.Post(std::bind_front(std::move(done), nullptr, "No fill"));
  } else if (!Network::IsReachable()) {
    thread.Post(std::bind_front(std::move(done), nullptr, Network::kUnreachable));
  } else {
    thread.Post(std::bind_front(std::move(done), std::make_shared<Advert>(*this), ""));
  }
}

}  // namespace ostrada
