/*
 * Gives the game its advert provider and forwards AutoAd to it. The manager stores no provider:
 * GetAd asks QNAdGoogle::Instance on each call, so a manager that a script constructs reaches the
 * provider by the same path as the shared one.
 */
#include "adverts/rewarded/qn_ad_mgr.h"

#include "adverts/rewarded/qn_ad_google.h"
#include "platform/describe.h"
#include "platform/singleton.h"

namespace ostrada {

std::shared_ptr<QNAdMgr> QNAdMgr::Instance() { return SharedSingleton<QNAdMgr>(); }

std::shared_ptr<QNAdInterface> QNAdMgr::GetAd() const { return QNAdGoogle::Instance(); }

// Starting nothing is no error here; a caller that needs the answer has to call AutoAd on GetAd's
// result.
void QNAdMgr::AutoAd() const { GetAd()->AutoAd(); }

void Describe(TypeBuilder<QNAdMgr>& type) {
  type.About("Hands out the advert provider that the game uses, which is always the mobile-ads one.")
      .Constructor()
      .Note("A second manager, which behaves as Instance does.")
      .StaticProperty("Instance", &QNAdMgr::Instance)
      .Note("Made on first use.")
      .Method("SetGameMgr", &QNAdMgr::SetGameMgr)
      .Parameters("manager")
      .Note("Only kept: nothing reads it.")
      .Method("GetAd", &QNAdMgr::GetAd)
      .Note("QNAdGoogle.Instance, made on first use.")
      .Method("AutoAd", &QNAdMgr::AutoAd)
      .Note("The mobile-ads provider's AutoAd, whose answer it drops.")
      .Method("Update", &QNAdMgr::Update)
      .Note("Does nothing: adverts never start by themselves.");
}
OSTRADA_REGISTER(QNAdMgr);

}  // namespace ostrada
