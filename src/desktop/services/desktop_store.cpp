/*
 * Plays the part of a store by answering through the callbacks handed to `Initialize`, which must
 * therefore come before any purchase. A purchase is posted, then checked in `Sell`, which passes a
 * receipt to `process_purchase`. A pending answer blocks that product until
 * `ConfirmPendingPurchase`.
 */
#include "desktop/services/desktop_store.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/application.h"
#include "platform/json.h"

namespace ostrada {

void DesktopStore::Initialize(std::vector<Product> products, Events events) {
  products_ = std::move(products);
  events_ = std::move(events);
  Application::Post([this] {
    if (fails_to_initialize) return events_.initialize_failed("PurchasingUnavailable");
    if (products_.empty()) return events_.initialize_failed("NoProductsAvailable");
    events_.initialized(*this);
  });
}

bool DesktopStore::IsAvailable(const std::string& product_id) const {
  return std::ranges::find(products_, product_id, &Product::id) != products_.end();
}

void DesktopStore::InitiatePurchase(const std::string& product_id) {
  // `purchasing` is read when the posted call runs, so a change made in between still counts.
  Application::Post([this, product_id] {
    if (purchasing == Purchasing::Cancelled) return events_.purchase_failed("UserCancelled");
    if (purchasing == Purchasing::Succeeds) return Sell(product_id);
    events_.purchase_deferred();
    Application::Post([this, product_id] { Sell(product_id); });
  });
}

void DesktopStore::Sell(const std::string& product_id) {
  const auto product = std::ranges::find(products_, product_id, &Product::id);
  if (product == products_.end()) return events_.purchase_failed("ProductUnavailable");
  // `owned_` blocks a non-consumable for good, `pending_` blocks a consumable only until it is
  // confirmed.
  if (owned_.contains(product_id) || pending_.contains(product_id)) {
    return events_.purchase_failed("DuplicateTransaction");
  }
  if (product->type != ProductType::Consumable) owned_.insert(product_id);

  const Json receipt{{"Store", "Desktop"}, {"TransactionID", std::to_string(++transactions_)}, {"Payload", product_id}};
  // With the default handler, `dump` would throw on a product id that is not valid UTF-8.
  const std::string text = receipt.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (events_.process_purchase(text) == Processing::Pending) pending_.insert(product_id);
}

}  // namespace ostrada
