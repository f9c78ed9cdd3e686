#pragma once

#include "desktop/services/service_thread.h"
#include "platform/mobile_ads.h"

namespace ostrada {

/// Stands in for the mobile-ads service. Its videos are over as soon as they start, and every event comes from a thread
/// of its own. The public fields are for the main thread, and take effect on the next load or show.
class DesktopMobileAds : public MobileAdsService {
 public:
  enum class Showing { Paid, Unpaid, FailsToOpen };

  void Initialize(std::function<void(const std::string& status)> done) override;
  void LoadRewardedAd(const std::string& slot_id, LoadHandler done) override;

  /// The adverts loaded so far can no longer be shown.
  void ExpireAdverts() { ++generation_; }

  int loads_to_fail = 0;
  Showing showing = Showing::Paid;
  /// Told each slot that is asked for.
  std::function<void(const std::string& slot_id)> on_load;
  ServiceThread thread;

 private:
  class Advert;

  int generation_ = 0;
};

}  // namespace ostrada
