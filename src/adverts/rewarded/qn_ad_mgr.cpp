#include "adverts/rewarded/qn_ad_mgr.h"

#include "adverts/rewarded/qn_ad_google.h"
#include "platform/describe.h"
#include "platform/singleton.h"

namespace ostrada {

std::shared_ptr<QNAdMgr> QNAdMgr::Instance() { return SharedSingleton<QNAdMgr>(); }

std::shared_ptr<QNAdInterface> QNAdMgr::GetAd() const { return QNAdGoogle::Instance(); }

void QNAdMgr::AutoAd() const { GetAd()->AutoAd(); }

void Describe(TypeBuilder<QNAdMgr>& type) {
  type.Constructor()
      .StaticProperty("Instance", &QNAdMgr::Instance)
      .Method("SetGameMgr", &QNAdMgr::SetGameMgr)
      .Method("GetAd", &QNAdMgr::GetAd)
      .Method("AutoAd", &QNAdMgr::AutoAd)
      .Method("Update", &QNAdMgr::Update);
}
OSTRADA_REGISTER(QNAdMgr);

}  // namespace ostrada
