/*
 * Drives in-app purchases from Lua and checks which callbacks run. The fixture's script notes
 * "failed" or the receipt's payload, and Outcome runs three frames before it returns those notes
 * joined by spaces. A test opens the shop first and sets the store's behaviour before the purchase
 * it is meant to affect.
 */
#include "desktop/services/desktop_store.h"
#include "platform/network.h"
#include "support/service_test.h"

namespace ostrada {
namespace {

using testing::HasSubstr;
using testing::Not;

class PurchaseTest : public ServiceTest {
 protected:
  PurchaseTest() {
    Lua(R"(shop = qn.QNIAPMgr.Instance
           function buy(product)
             shop:clickPurchase(product, function() note("failed") end,
                                function(receipt) note(require("cjson").decode(receipt).Payload) end)
           end)");
  }

  void OpenShop() {
    Lua("shop:Init({'coins', 'truck'}, {0, 1})");
    RunFrames(1);
  }

  std::string Outcome(const std::string& script) {
    Lua(script);
    RunFrames(3);
    return TakeNotes();
  }

  DesktopStore& store = Singleton<DesktopStore>();
};

TEST_F(PurchaseTest, EachPurchaseEndsInOneCallbackAndLeavesTheShopReady) {
  OpenShop();
  // The second and third purchases are made while the first is still pending, and neither leaves a
  // note, so three requests end in the single answer "coins".
  EXPECT_EQ(Outcome("buy('coins') buy('truck') shop:completePurchase(0) buy('truck')"), "coins");
  EXPECT_EQ(Outcome("buy('coins')"), "coins");
  EXPECT_EQ(Outcome("buy('unknown') buy('truck')"), "failed truck");
  // The previous line has already bought the truck, so this outcome depends on the order of the
  // checks.
  EXPECT_EQ(Outcome("buy('truck')"), "failed") << "it is not consumable";
  store.purchasing = DesktopStore::Purchasing::Cancelled;
  EXPECT_EQ(Outcome("buy('coins')"), "failed");
  store.purchasing = DesktopStore::Purchasing::Deferred;
  EXPECT_EQ(Outcome("buy('coins')"), "coins");
  EXPECT_THAT(LogText(), Not(HasSubstr("TransactionID")));
}

TEST_F(PurchaseTest, ACallbackThatRaisesDoesNotBlockTheNextPurchase) {
  OpenShop();
  Outcome("shop:clickPurchase('coins', nil, function() error('broken script') end)");
  EXPECT_THAT(TakeUncaught(), testing::ElementsAre(HasSubstr("broken script")));
  EXPECT_EQ(Outcome("buy('coins')"), "coins");
}

TEST_F(PurchaseTest, WithoutAStoreAPurchaseFailsOnce) {
  EXPECT_THAT(LuaError("shop:Init({'coins', 'truck'}, {0})"), HasSubstr("2 products but 1 types"));
  store.fails_to_initialize = true;
  OpenShop();
  EXPECT_EQ(Outcome("assert(shop:isInit()) shop:completePurchase(1) buy('coins')"), "failed");
}

TEST_F(PurchaseTest, AShopOpenedWithoutANetworkStaysClosed) {
  Network::SetReachable(false);
  OpenShop();
  EXPECT_EQ(Outcome("assert(shop:isInit()) buy('coins')"), "");
  Network::SetReachable(true);
  OpenShop();
  // Opening again with the network back does not make purchases work, but it changes the outcome:
  // the same request now fails, where before it got no answer.
  EXPECT_EQ(Outcome("buy('coins')"), "failed");
}

}  // namespace
}  // namespace ostrada
