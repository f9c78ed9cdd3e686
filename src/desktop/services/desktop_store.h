#pragma once

#include <set>

#include "platform/store.h"

namespace ostrada {

/// Stands in for the device's store: everything it was given is for sale, and free. Only a consumable can be bought
/// twice in a run. Each event comes a frame after its cause.
class DesktopStore : public Store, public StoreController {
 public:
  enum class Purchasing { Succeeds, Cancelled, Deferred };

  void Initialize(std::vector<Product> products, Events events) override;

  bool IsAvailable(const std::string& product_id) const override;
  void InitiatePurchase(const std::string& product_id) override;
  void ConfirmPendingPurchase(const std::string& product_id) override { pending_.erase(product_id); }

  bool fails_to_initialize = false;
  Purchasing purchasing = Purchasing::Succeeds;

 private:
  void Sell(const std::string& product_id);

  std::vector<Product> products_;
  Events events_;
  std::set<std::string> owned_;
  std::set<std::string> pending_;
  int transactions_ = 0;
};

}  // namespace ostrada
