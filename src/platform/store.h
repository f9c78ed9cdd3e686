#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ostrada {

enum class ProductType { Consumable, NonConsumable, Subscription };

struct Product {
  std::string id;
  ProductType type = ProductType::Consumable;
};

/// Sells the products of a store that has been initialised. Main thread.
class StoreController {
 public:
  virtual ~StoreController() = default;

  /// Whether the product is listed, and available to purchase.
  virtual bool IsAvailable(const std::string& product_id) const = 0;
  virtual void InitiatePurchase(const std::string& product_id) = 0;
  virtual void ConfirmPendingPurchase(const std::string& product_id) = 0;
};

/// The device's store. The application owns it. Calls and events are all on the main thread.
class Store {
 public:
  enum class Processing {
    Complete,
    Pending,  ///< Until `ConfirmPendingPurchase`.
  };

  struct Events {
    std::function<void(StoreController& controller)> initialized;  ///< The controller lives as long as the store.
    std::function<void(const std::string& reason)> initialize_failed;
    std::function<void(const std::string& reason)> purchase_failed;
    std::function<void()> purchase_deferred;  ///< The outcome comes later.
    std::function<Processing(const std::string& receipt)> process_purchase;
  };

  virtual ~Store() = default;

  virtual void Initialize(std::vector<Product> products, Events events) = 0;
};

}  // namespace ostrada
