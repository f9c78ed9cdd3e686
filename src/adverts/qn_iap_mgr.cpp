#include "adverts/qn_iap_mgr.h"

#include "framework/core/util.h"
#include "platform/application.h"
#include "platform/describe.h"
#include "platform/singleton.h"
#include "services/qn_log.h"

namespace ostrada {
namespace {

constexpr int kConfirmed = 1;
constexpr char kNoNetwork[] = "网络异常，IAP不可用";

}  // namespace

std::shared_ptr<QNIAPMgr> QNIAPMgr::Instance() { return SharedSingleton<QNIAPMgr>(); }

void QNIAPMgr::Init(const std::vector<std::string>& listGoodList, const std::vector<ProductType>& listGoodType) {
  if (m_bInited) return;
  if (listGoodList.size() != listGoodType.size()) {
    throw Error("QNIAPMgr.Init was given {} products but {} types", listGoodList.size(), listGoodType.size());
  }
  m_bInited = true;
  if (!Util::NetAvailable()) return QNLog::log(kNoNetwork);

  std::vector<Product> products;
  for (std::size_t i = 0; i < listGoodList.size(); ++i) products.push_back({listGoodList[i], listGoodType[i]});
  Singleton<Store>().Initialize(std::move(products), StoreEvents());
}

Store::Events QNIAPMgr::StoreEvents() {
  return {
      .initialized =
          [this](StoreController& ready) {
            QNLog::log("the store is initialised");
            controller = &ready;
          },
      .initialize_failed =
          [](const std::string& reason) { QNLog::log("the store failed to initialise: {}", Log::Outside(reason)); },
      .purchase_failed = std::bind_front(&QNIAPMgr::ReportFailure, this),
      .purchase_deferred = [] { QNLog::log("the purchase is deferred: the network is slow"); },
      .process_purchase =
          [this](const std::string& receipt) {
            ReportSuccess(receipt);
            return Store::Processing::Complete;
          },
  };
}

void QNIAPMgr::clickPurchase(const std::string& strGoodId, std::function<void()> onFailed,
                             std::function<void(const std::string&)> onSuccess) {
  QNLog::log("network reachability: {}", static_cast<int>(Application::InternetReachability()));
  if (!Util::NetAvailable()) return QNLog::log(kNoNetwork);
  if (bBuying) return QNLog::log("the previous order is not finished");

  bBuying = true;
  onPurchaseFailedToLua = std::move(onFailed);
  onPurchaseSuccessToLua = std::move(onSuccess);
  if (!controller) return ReportFailure("the store is not initialised");

  m_strCurProductId = strGoodId;
  if (!controller->IsAvailable(strGoodId)) return ReportFailure(strGoodId + " is not available");
  QNLog::log("purchasing {}", Log::Outside(strGoodId));
  controller->InitiatePurchase(strGoodId);
}

void QNIAPMgr::completePurchase(int nState) {
  if (nState != kConfirmed) return;
  if (controller) controller->ConfirmPendingPurchase(m_strCurProductId);
  bBuying = false;
}

// Both reports call a copy of the callback, which may start the next purchase and so replace itself.

void QNIAPMgr::ReportFailure(const std::string& reason) {
  QNLog::log("the purchase failed: {}", Log::Outside(reason));
  bBuying = false;
  if (const auto callback = onPurchaseFailedToLua) Guard(callback);
}

void QNIAPMgr::ReportSuccess(const std::string& receipt) {
  QNLog::log("the purchase succeeded");  // without the receipt: whoever has it can claim the goods
  if (const auto callback = onPurchaseSuccessToLua) Guard([&] { callback(receipt); });
  bBuying = false;
}

void Describe(TypeBuilder<QNIAPMgr>& type) {
  type.About(
          "Sells the game's products through the platform's store, one purchase at a time; earlier purchases are not restored.")
      .StaticProperty("Instance", &QNIAPMgr::Instance)
      .Method("Init", &QNIAPMgr::Init)
      .Parameters("listGoodList", "listGoodType")
      .Note(
          "Paired by position, or it raises. Only the first call counts; without a network then, the store stays shut for the run.")
      .Method("isInit", &QNIAPMgr::isInit)
      .Note("Whether Init has been called, also when it found no network.")
      .Method("clickPurchase", &QNIAPMgr::clickPurchase)
      .Parameters("strGoodId", "onFailed()", "onSuccess(receipt)")
      .Note("Calls neither callback without a network, or while another purchase is under way.")
      .Method("completePurchase", &QNIAPMgr::completePurchase)
      .Parameters("nState")
      .Note("With {}, confirms the current product to the store and ends its purchase; any other number does nothing.",
            kConfirmed);
}
OSTRADA_REGISTER(QNIAPMgr);

}  // namespace ostrada
