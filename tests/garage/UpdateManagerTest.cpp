/*
 * Tests the upgrade screen by writing bought levels, a last-bought index and a balance to the
 * store, opening the screen on a tank and pressing the attack row. A table covers which level is
 * granted and what it costs, including gaps and stored indexes out of range. Single tests cover
 * the first opening, the refresh after a purchase, switching tanks, buying with no tank open,
 * money arriving and closing. The state has to be stored before UpdateTankInfo, which fills the
 * rows from it.
 */
#include <climits>
#include <optional>
#include <vector>

#include "catalogue/UpgradeKeys.h"
#include "garage/GarageFixture.h"
#include "platform/ui/UiImage.h"

namespace bv::test {
namespace {

using Store = Data_LoaderController;

// Tank 1's attack ladder: +2 for 150, +2 for 350, +3 for 700, +3 for 1200.
constexpr int kAttackPrices[] = {150, 350, 700, 1200};

class UpdateManagerTest : public GarageFixture {
 protected:
  static std::string Bought(int level) { return UpgradeKeys::Bought("Attack", 1, level); }
  static std::string Last() { return UpgradeKeys::LastBought("Attack", 1); }
  static UpdateRow& Row() { return Upgrades().Attack; }
  // A star counts as lit when its text is fully opaque white; empty entries in the row are
  // skipped.
  static int LitStars(const UpdateRow& row) {
    int lit = 0;
    for (const auto& star : row.Level) {
      if (star && star->GetComponent<Text>()->color == Color(1, 1, 1, 1)) ++lit;
    }
    return lit;
  }
  int buys = 0, equips = 0;
  void CountEvents() {
    struct Counter {
      UpdateManagerTest* t;
      void Buy() { ++t->buys; }
      void Equip() { ++t->equips; }
    };
    // The handlers keep a pointer to this counter, so it is static to outlive the call; each call
    // aims it at the running test.
    static Counter counter;
    counter.t = this;
    EventManager::Buy.Subscribe(EventManager::BuyAction::Bind<&Counter::Buy>(&counter));
    EventManager::Equip.Subscribe(EventManager::EquipAction::Bind<&Counter::Equip>(&counter));
  }
};

// One table row: the state before the screen opens, and what the press must then do. A refused
// press has charged 0 and granted -1 together. The name becomes part of the test's name, so it
// must be unique and hold only letters, digits or underscores.
struct UpgradeCase {
  const char* name;
  std::vector<int> bought;        // attack levels bought before the screen opens
  std::optional<int> lastBought;  // stored last-bought index; absent: no key
  int money;
  bool pressable;      // the row's button before the press
  int charged;         // money the press takes
  int granted;         // level the press marks bought; -1 none
  bool maximumBefore;  // the row reads "Maximum" before the press
};

class UpgradeCaseTest : public UpdateManagerTest,
                        public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradeCaseTest, PressingTheAttackRow) {
  const UpgradeCase& c = GetParam();
  for (int level : c.bought) Store::SetInt(Bought(level), 1);
  if (c.lastBought) Store::SetInt(Last(), *c.lastBought);
  SetBalance(c.money);
  CountEvents();
  // Everything the row shows is read from here on, so the levels, the index and the balance are
  // all set above.
  Upgrades().UpdateTankInfo(1);
  ASSERT_TRUE(Upgrades().panel->activeInHierarchy());

  EXPECT_EQ(Row().BtnByuUpdate->interactable, c.pressable);
  EXPECT_EQ(Row().Description->text == UpdateManager::kMaximum, c.maximumBefore);
  EXPECT_EQ(Row().Price->transform()->parent()->gameObject()->activeSelf(), !c.maximumBefore);
  // Stars follow the keys of the single levels, not the stored index: with INT_MAX stored and no
  // level bought, the row reads "Maximum" yet lights no star.
  EXPECT_EQ(LitStars(Row()), static_cast<int>(c.bought.size()));

  // Taken after the opening, so only Buy events raised by the press itself are compared.
  const int buysBefore = buys;
  Row().BtnByuUpdate->Press();
  // The operation itself refuses too, whatever the button shows.
  if (!c.pressable) Upgrades().BuyAttack();

  EXPECT_EQ(Money(), c.money - c.charged);
  EXPECT_EQ(buys - buysBefore, c.granted >= 0 ? 1 : 0) << "Buy raised without a purchase";
  // All four levels are looked at, so a press that marks a wrong or second level fails too. With 0
  // and 2 bought and 1 granted, levels 0, 1 and 2 must be set and 3 not.
  for (int level = 0; level < 4; ++level) {
    const bool was = std::count(c.bought.begin(), c.bought.end(), level) > 0;
    EXPECT_EQ(Store::GetInt(Bought(level)) == 1, was || level == c.granted) << "level " << level;
  }
  if (c.granted >= 0) {
    // The index takes the level just granted, even if a higher one is owned: filling the gap at 1
    // moves it from 2 back to 1.
    EXPECT_EQ(Store::GetInt(Last()), c.granted);
    // In the gap case the charge must be 350 for level 1, not the 1200 of level 3 that follows the
    // stored index 2.
    EXPECT_EQ(c.charged, kAttackPrices[c.granted]) << "paid for another level than granted";
    EXPECT_EQ(LitStars(Row()), static_cast<int>(c.bought.size()) + 1);
  }
}

// Balances of 150 and 149 sit on both sides of the first price. Indexes below -1 act like -1,
// nothing bought, while INT_MAX, where adding one would overflow, acts as the top of the ladder.
INSTANTIATE_TEST_SUITE_P(
    Table, UpgradeCaseTest,
    ::testing::Values(
        UpgradeCase{"FirstLevel", {}, std::nullopt, 1000, true, 150, 0, false},
        UpgradeCase{"ExactlyTheFirstPrice", {}, std::nullopt, 150, true, 150, 0, false},
        // Levels 0 and 2 bought: the press fills the gap at level 1, at level 1's price.
        UpgradeCase{"MiddleLevelWithAGap", {0, 2}, 2, 5000, true, 350, 1, false},
        UpgradeCase{"TopLevel", {0, 1, 2, 3}, 3, 5000, false, 0, -1, true},
        UpgradeCase{"NotEnoughMoney", {}, std::nullopt, 149, false, 0, -1, false},
        UpgradeCase{"IndexBelowMinusOne", {}, -7, 1000, true, 150, 0, false},
        UpgradeCase{"IndexAtTheIntegerLimit", {}, INT_MAX, 5000, false, 0, -1, true},
        UpgradeCase{"IndexAtTheLowestInteger", {}, INT_MIN, 1000, true, 150, 0, false},
        // The stored index says nothing is bought, but every level is: nothing to grant.
        UpgradeCase{"NothingLeftToGrant", {0, 1, 2, 3}, -1, 5000, false, 0, -1, false}),
    [](const ::testing::TestParamInfo<UpgradeCase>& info) { return std::string(info.param.name); });

TEST_F(UpdateManagerTest, FirstOpeningWritesEveryLastBoughtKeyAndShowsLevelZero) {
  Upgrades().UpdateTankInfo(1);
  for (const char* s :
       {"Attack", "Armor", "Accuracy", "AmmunitionQuantity", "ArtilleryWarningRange", "Caliber",
        "MachineGun", "PowerEngine", "TimeReload"}) {
    // The value -1 stands for no level bought, as 0 is already the first level. HasKey is checked
    // as well, to show that the value was written and not just read back as a default.
    EXPECT_EQ(Store::GetInt(UpgradeKeys::LastBought(s, 1)), -1) << s;
    EXPECT_TRUE(Store::HasKey(UpgradeKeys::LastBought(s, 1))) << s;
  }
  EXPECT_EQ(Row().Price->text, "150");
  EXPECT_EQ(Row().Description->text,
            "Polished bore: the shell leaves the barrel faster.\n<size=20>+2</size>");
  // The machine gun's first level mounts the gun: no amount line.
  EXPECT_EQ(Upgrades().MachineGun.Description->text, "Mounts a machine gun on the hatch.");
  EXPECT_EQ(Upgrades().TimeShellReload.Description->text,
            "A second loader's hands.\n<size=20>+2.7</size>");
  EXPECT_EQ(Row().Level.size(), 4u);
  EXPECT_EQ(LitStars(Row()), 0);
}

TEST_F(UpdateManagerTest, ABoughtLevelShowsAtOnceAndChangesTheTanksCharacteristics) {
  SetBalance(150);
  CountEvents();
  Upgrades().UpdateTankInfo(1);
  // Copied into an int before the press, so the old attack is still there to compare with
  // afterwards.
  const int attackBefore = TanksManagers::Instance->GetCharacteristicksTank(1).attack;
  Row().BtnByuUpdate->Press();
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(Store::GetInt(Bought(0)), 1);
  EXPECT_EQ(Store::GetInt(Last()), 0);
  EXPECT_EQ(Row().Price->text, "350");
  EXPECT_EQ(LitStars(Row()), 1);
  // With level 0 bought, the selection moves on to index 1, the level priced 350 above.
  EXPECT_EQ(Upgrades().SelectedAttackUpgrade, 1);
  // Counting began before the screen opened, so events from the opening may be included and only
  // lower bounds are checked.
  EXPECT_GE(buys, 1);
  EXPECT_GE(equips, 2);
  EXPECT_EQ(TanksManagers::Instance->GetCharacteristicksTank(1).attack, attackBefore + 2);
  EXPECT_EQ(TanksManagers::Instance->tankCharacteristics.attack, attackBefore + 2);
  // Nothing left to pay with: the next level's button cannot be pressed.
  EXPECT_FALSE(Row().BtnByuUpdate->interactable);
}

TEST_F(UpdateManagerTest, TheMaximumsCentringIsUndoneForTheNextTank) {
  for (int level = 0; level < 4; ++level) Store::SetInt(Bought(level), 1);
  Store::SetInt(Last(), 3);
  // Read before the screen opens, because showing "Maximum" centres the text and the authored
  // alignment would be lost.
  const TextAnchor authored = Row().Description->alignment;
  Upgrades().UpdateTankInfo(1);
  EXPECT_EQ(Row().Description->alignment, TextAnchor::MiddleCenter);
  Store::SetInt(TankManager::BoughtKey(2), 1);
  // The same row now serves a tank with levels left to buy, so the text, the alignment and the
  // price must all come back.
  Upgrades().UpdateTankInfo(2);
  EXPECT_NE(Row().Description->text, UpdateManager::kMaximum);
  EXPECT_EQ(Row().Description->alignment, authored);
  EXPECT_TRUE(Row().Price->transform()->parent()->gameObject()->activeSelf());
}

// A new store holds 1500, enough for the first attack level, so it is the absence of a tank and
// not of money that must stop the purchase.
TEST_F(UpdateManagerTest, BuyingWithNoTankOpenDoesNothing) {
  const int before = Money();
  Upgrades().BuyAttack();
  Upgrades().BuyArtilleryCall();
  Upgrades().BuyReloadTime();
  EXPECT_EQ(Money(), before);
  EXPECT_FALSE(Store::HasKey(Bought(0)));
}

TEST_F(UpdateManagerTest, AButtonWakesUpWhenMoneyArrives) {
  SetBalance(100);
  Upgrades().UpdateTankInfo(1);
  EXPECT_FALSE(Row().BtnByuUpdate->interactable);
  // SetMoney adds to the balance: 100 + 50 is exactly the first price of 150. The button is
  // checked right after the event with no frame between, so the row must refresh within the call.
  MoneyManager::Instance->SetMoney(50);
  EventManager::Purchase();
  EXPECT_TRUE(Row().BtnByuUpdate->interactable);
}

TEST_F(UpdateManagerTest, TheCloseButtonHidesTheScreenAndItsBackdrop) {
  Shells().panelShopShell->SetActive(false);  // the other tab
  Upgrades().UpdateTankInfo(1);
  // The backdrop must be on before the tap; otherwise finding it off afterwards would prove
  // nothing about the close button.
  ASSERT_TRUE(Upgrades().imagePanelUpdateBacground->enabled());
  Tap("Close");
  EXPECT_FALSE(Upgrades().panel->activeSelf());
  EXPECT_FALSE(Upgrades().imagePanelUpdateBacground->enabled());
}

}  // namespace
}  // namespace bv::test
