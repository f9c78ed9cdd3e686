#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/store.h"

namespace ostrada {

/// Sells the game's products, one purchase at a time. A purchase is completed as soon as the store reports it, and
/// earlier ones are not restored. Main thread.
class QNIAPMgr {
 public:
  static std::shared_ptr<QNIAPMgr> Instance();

  /// Only the first call counts; without a network then, the store stays closed for the run. The lists are paired by
  /// position: different lengths are an error, and that call does not count.
  void Init(const std::vector<std::string>& listGoodList, const std::vector<ProductType>& listGoodType);
  bool isInit() const { return m_bInited; }

  /// Calls neither callback without a network, or while another purchase is under way.
  void clickPurchase(const std::string& strGoodId, std::function<void()> onFailed,
                     std::function<void(const std::string& receipt)> onSuccess);

  /// With 1, confirms the current product to the store and ends its purchase.
  void completePurchase(int nState);

 private:
  Store::Events StoreEvents();
  void ReportFailure(const std::string& reason);
  void ReportSuccess(const std::string& receipt);

  StoreController* controller = nullptr;  ///< Null until the store is initialised.
  bool m_bInited = false;
  bool bBuying = false;
  std::function<void()> onPurchaseFailedToLua;
  std::function<void(const std::string&)> onPurchaseSuccessToLua;
  std::string m_strCurProductId;
};

}  // namespace ostrada
