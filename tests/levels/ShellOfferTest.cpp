#include "levels/OutcomeFixture.h"
#include "platform/engine/Prefab.h"
#include "player/AmmunationController.h"
#include "player/ItemShell.h"

namespace bv::test {
namespace {

using nlohmann::json;
using Store = Data_LoaderController;

// The out-of-shells offer against the real catalogue: tank 1 is equipped, shell 1 is the
// first type that fits it.
class ShellOfferTest : public OutcomeFixture {
 protected:
  void SetUp() override {
    OutcomeFixture::SetUp();
    Prefab::Register(
        "test/Slot",
        {{"name", "Slot"}, {"components", {{{"type", "RectTransform"}}, {{"type", "ItemShell"}}}}});
  }

  void OpenWithStock(int shell1) {
    if (shell1 >= 0) Store::SetInt(AmmunationController::CountKey(1, 1), shell1);
    OpenBattle("Level1-1",
               json::array(
                   {{{"name", "Ammo"},
                     {"components",
                      {{{"type", "AmmunationController"}, {"templateItemShell", "test/Slot"}}}}}}));
    ASSERT_TRUE(AmmunationController::instance);
  }

  static AmmunationController& Ammo() { return *AmmunationController::instance; }
  static void SetMoney(int money) { MoneyManager::Instance->SetMoney(money - Money()); }
  static bool OfferShown() { return Panel().PanelOutAmunition->activeInHierarchy(); }
  static int Stock() { return Store::GetInt(AmmunationController::CountKey(1, 1)); }
};

TEST_F(ShellOfferTest, TenShellsAtFifteenCostOneHundredFiftyAndAreNotSoldOnCredit) {
  OpenWithStock(1);
  ASSERT_EQ(Ammo().itemShell.size(), 1u);
  Ammo().itemShell[0]->GetComponent<ItemShell>()->price = 15;
  SetMoney(100);
  Ammo().Fire();
  ASSERT_TRUE(OfferShown());
  EXPECT_EQ(TextOf(Panel().textCount), "10");
  EXPECT_EQ(TextOf(Panel().textPrice), "For 150");
  EXPECT_FALSE(Panel().BtnBuyAmunition->interactable);
  EXPECT_EQ(TextOf(Panel().textBuyAmunition), "Not enough money");
  Tap("Buy");
  EXPECT_EQ(Money(), 100);
  EXPECT_EQ(Stock(), 0);
  EXPECT_TRUE(OfferShown());
}

TEST_F(ShellOfferTest, BuyingWithExactlyThePriceLeavesAnEmptyWalletAndTenShells) {
  OpenWithStock(1);
  Ammo().itemShell[0]->GetComponent<ItemShell>()->price = 15;
  SetMoney(150);
  Ammo().Fire();
  ASSERT_TRUE(Panel().BtnBuyAmunition->interactable);
  EXPECT_EQ(TextOf(Panel().textBuyAmunition), "Buy");
  Tap("Buy");
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(Stock(), 10);
  EXPECT_FALSE(OfferShown());
}

TEST_F(ShellOfferTest, TheOfferClosesWithItsCloseButtonAndTheVideoWaitsForAnAdvert) {
  OpenWithStock(1);
  Ammo().Fire();
  ASSERT_TRUE(OfferShown());
  EXPECT_TRUE(Panel().BtnRewardOutAmunition->gameObject()->activeInHierarchy());
  EXPECT_FALSE(Panel().BtnRewardOutAmunition->interactable);
  Tap("Close");
  EXPECT_FALSE(OfferShown());
}

TEST_F(ShellOfferTest, ABattleEnteredWithoutShellsOffersTheFirstFittingTypeAndTheShellsFillASlot) {
  OpenWithStock(0);
  EXPECT_TRUE(Ammo().itemShell.empty());
  ASSERT_TRUE(OfferShown());
  EXPECT_EQ(Panel().offeredShell, 1);
  EXPECT_EQ(TextOf(Panel().textPrice), "For 40");
  const int before = Money();
  Tap("Buy");
  EXPECT_EQ(Money(), before - 40);
  EXPECT_EQ(Stock(), 10);
  ASSERT_EQ(Ammo().itemShell.size(), 1u);
  EXPECT_EQ(Ammo().activeShell, 1);
  EXPECT_EQ(Ammo().CountShell(), 10);
}

TEST_F(ShellOfferTest, ABattleWithShellsOpensNoOffer) {
  OpenWithStock(3);
  EXPECT_FALSE(OfferShown());
}

}  // namespace
}  // namespace bv::test
