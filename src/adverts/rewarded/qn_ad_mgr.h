#pragma once

#include <memory>

#include "adverts/rewarded/qn_ad_interface.h"
#include "platform/object.h"

namespace ostrada {

class GameManager;

/// Hands out the advert provider that the game uses. Main thread.
class QNAdMgr {
 public:
  static std::shared_ptr<QNAdMgr> Instance();

  void SetGameMgr(Ref<GameManager> manager) { m_GameMgr = std::move(manager); }

  /// Always the mobile-ads provider.
  std::shared_ptr<QNAdInterface> GetAd() const;
  void AutoAd() const;

  /// The game manager's tick. Adverts never start by themselves, so there is nothing to do in it.
  void Update() const {}

  Ref<GameManager> m_GameMgr;
};

}  // namespace ostrada
