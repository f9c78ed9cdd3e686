#pragma once

#include <cstdint>
#include <memory>

#include "platform/mediation.h"

namespace ostrada {

class QNAdCsj;

/// The listeners through which the mediation service reaches `QNAdCsj`. Any thread may call them; they touch the
/// provider on the main thread only.
struct QNCsjRewardAd {
  static std::shared_ptr<Mediation::LoadListener> LoadListener(std::shared_ptr<QNAdCsj> provider, std::int64_t request);
  static Mediation::RewardAd::Listeners ShowListeners(std::shared_ptr<QNAdCsj> provider);

 private:
  class RewardVideoAdListener;
  class RewardAdInteractionListener;
};

}  // namespace ostrada
