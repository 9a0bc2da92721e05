/*
 * These tests run a battle out of shells, by firing the last one or by entering with none, and
 * check the offer's texts, the wallet and the saved stock. The stock is stored before the battle
 * opens, because the shell slots are built from it. The wallet is set afterwards, because it goes
 * through the MoneyManager of the loaded scene. The first fixture uses a bare ammunition object
 * with a small slot prefab, the second the battle's real shell bar.
 */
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
  // The prefab has to be registered for each test, as the base TearDown clears the registered
  // ones. It must exist before a battle opens that names it as its slot template.
  void SetUp() override {
    OutcomeFixture::SetUp();
    Prefab::Register(
        "test/Slot",
        {{"name", "Slot"}, {"components", {{{"type", "RectTransform"}}, {{"type", "ItemShell"}}}}});
  }

  // A negative count leaves the store untouched, while 0 writes an empty stock.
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
  // The manager's SetMoney adds an amount to the wallet, so the difference is passed: from 130 to
  // 100 it gets -30.
  static void SetMoney(int money) { MoneyManager::Instance->SetMoney(money - Money()); }
  static bool OfferShown() { return Panel().PanelOutAmunition->activeInHierarchy(); }
  // Reads the saved count, not the slot's own, so it shows what would survive the battle.
  static int Stock() { return Store::GetInt(AmmunationController::CountKey(1, 1)); }
};

TEST_F(ShellOfferTest, TenShellsAtFifteenCostOneHundredFiftyAndAreNotSoldOnCredit) {
  OpenWithStock(1);
  ASSERT_EQ(Ammo().itemShell.size(), 1u);
  // Set before the shot, so that the offer opens with this price: 10 shells at 15 make 150, which
  // is 50 more than the wallet holds.
  Ammo().itemShell[0]->GetComponent<ItemShell>()->price = 15;
  SetMoney(100);
  Ammo().Fire();
  ASSERT_TRUE(OfferShown());
  EXPECT_EQ(TextOf(Panel().textCount), "10");
  EXPECT_EQ(TextOf(Panel().textPrice), "For 150");
  EXPECT_FALSE(Panel().BtnBuyAmunition->interactable);
  EXPECT_EQ(TextOf(Panel().textBuyAmunition), "Not enough money");
  // The button is disabled, so the tap must change nothing: the stock stays at 0 after the single
  // shell was fired.
  Tap("Buy");
  EXPECT_EQ(Money(), 100);
  EXPECT_EQ(Stock(), 0);
  EXPECT_TRUE(OfferShown());
}

// The limit case: a wallet equal to the price is enough, and 150 - 150 leaves 0.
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

// No advert is loaded in this test, so the video button is visible but cannot be pressed.
TEST_F(ShellOfferTest, TheOfferClosesWithItsCloseButtonAndTheVideoWaitsForAnAdvert) {
  OpenWithStock(1);
  Ammo().Fire();
  ASSERT_TRUE(OfferShown());
  EXPECT_TRUE(Panel().BtnRewardOutAmunition->gameObject()->activeInHierarchy());
  EXPECT_FALSE(Panel().BtnRewardOutAmunition->interactable);
  Tap("Close");
  EXPECT_FALSE(OfferShown());
}

// With no shells no slot is built, and the offer opens without a shot. The catalogue price of
// shell 1 is 1, so ten cost 10.
TEST_F(ShellOfferTest, ABattleEnteredWithoutShellsOffersTheFirstFittingTypeAndTheShellsFillASlot) {
  OpenWithStock(0);
  EXPECT_TRUE(Ammo().itemShell.empty());
  ASSERT_TRUE(OfferShown());
  EXPECT_EQ(Panel().offeredShell, 1);
  EXPECT_EQ(TextOf(Panel().textPrice), "For 10");
  const int before = Money();
  Tap("Buy");
  EXPECT_EQ(Money(), before - 10);
  EXPECT_EQ(Stock(), 10);
  // The purchase must reach the running battle as well as the store: a slot appears and its type
  // becomes the active one.
  ASSERT_EQ(Ammo().itemShell.size(), 1u);
  EXPECT_EQ(Ammo().activeShell, 1);
  EXPECT_EQ(Ammo().CountShell(), 10);
}

TEST_F(ShellOfferTest, ABattleWithShellsOpensNoOffer) {
  OpenWithStock(3);
  EXPECT_FALSE(OfferShown());
}

// The offer with the battle's own shell bar, as a player meets it.
class ShellOfferWayOutTest : public ShellOfferTest {
 protected:
  // An offer that opens on entry is worked out before the money is set here, so a test that
  // depends on the wallet has to reopen it.
  void OpenWithHud(int shell1, int money) {
    Store::SetInt(AmmunationController::CountKey(1, 1), shell1);
    OpenBattle("Level1-1", json::array({{{"template", "battle/Hud"}}}));
    ASSERT_TRUE(AmmunationController::instance);
    SetMoney(money);
  }
  // An object that does not exist counts as not shown, just like an inactive one.
  static bool Shown(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go && go->activeInHierarchy();
  }
};

TEST_F(ShellOfferWayOutTest, TheSpentSlotBringsTheClosedOfferBack) {
  OpenWithHud(1, 1000);
  ASSERT_EQ(Ammo().itemShell.size(), 1u);
  Ammo().Fire();
  ASSERT_TRUE(OfferShown());
  Tap("Close");
  ASSERT_FALSE(OfferShown());
  Tap("ItemShell");
  EXPECT_TRUE(OfferShown());
  // With 1000 in the wallet the player can pay, so the way back to the map is not offered.
  EXPECT_FALSE(Shown("ToMap"));
  Tap("Buy");
  EXPECT_EQ(Stock(), 10);
  // With shells again the slot selects, as before.
  Tap("ItemShell");
  EXPECT_FALSE(OfferShown());
}

TEST_F(ShellOfferWayOutTest, ABattleEnteredEmptyShowsAStandInSlotThatReopensTheOffer) {
  OpenWithHud(0, 1000);
  EXPECT_TRUE(Ammo().itemShell.empty());
  ASSERT_TRUE(OfferShown());
  Tap("Close");
  Frames(1);
  ASSERT_TRUE(Shown("EmptySlot"));
  auto* standIn = GameObject::Find("EmptySlot")->GetComponent<ItemShell>();
  EXPECT_EQ(standIn->shellID, 1);
  EXPECT_EQ(standIn->countShell, 0);
  Tap("EmptySlot");
  ASSERT_TRUE(OfferShown());
  Tap("Buy");
  Frames(1);
  // The bought shells build a slot of their own and the stand-in steps aside.
  EXPECT_EQ(Ammo().itemShell.size(), 1u);
  EXPECT_FALSE(Shown("EmptySlot"));
}

// Ten shells cost 10, so 9 is one short.
TEST_F(ShellOfferWayOutTest, APlayerWhoCannotPayIsOfferedTheWayBackToTheMap) {
  OpenWithHud(0, 9);
  // The wallet is set after the battle opened, so the offer is asked for again.
  Tap("Close");
  Frames(1);
  Tap("EmptySlot");
  ASSERT_TRUE(OfferShown());
  EXPECT_FALSE(Panel().BtnBuyAmunition->interactable);
  ASSERT_TRUE(Shown("ToMap"));
  Tap("ToMap");
  EXPECT_TRUE(FramesUntilScene("Maps"));
}

}  // namespace
}  // namespace bv::test
