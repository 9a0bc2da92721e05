/*
 * Checks the shell slots of a battle: which slots the stored counts produce, how the reload holds
 * back firing, and what happens when one type or the whole stock runs out. Tests store the stock
 * first and then build the battle, since the slots are made at that point. Shots go through the
 * swipe input or straight to Fire, and results are read back from the store, the slots and the
 * scene.
 */
#include "core/EventManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/BattleFixture.h"

namespace player_test {
namespace {

// Counts OutAmmunation raises while the test runs.
struct OutCounter {
  int raised = 0;
  void OnOut() { ++raised; }
};

class AmmunationControllerTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // GoogleTest makes a new fixture for each test, so the bound counter starts at zero.
    EventManager::OutAmmunation.Subscribe(
        EventManager::OutAmmunationAction::Bind<&OutCounter::OnOut>(&out));
  }
  std::vector<ItemShell*> Slots() const {
    std::vector<ItemShell*> out;
    for (auto& s : ammo()->itemShell) out.push_back(s->GetComponent<ItemShell>());
    return out;
  }
  static std::string Label(ItemShell* slot) { return slot->count->GetComponent<bv::Text>()->text; }
  // Waits out the reload first, so that the release fires whenever stock is left.
  void Shoot() {
    WaitReload();
    Swipe(1, {{400, 300}, {300, 200}});
  }
  OutCounter out;
};

// Tank 1 (caliber 1) lists shells 1 to 8; only caliber-1 types with stock get a slot.
TEST_F(AmmunationControllerTest, SlotsAreBuiltFromTheUsableStockedShellsInCatalogueOrder) {
  Stock({{3, 2}, {1, 4}, {4, 9}});
  BuildBattle();
  auto slots = Slots();
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0]->shellID, 1);
  EXPECT_EQ(slots[1]->shellID, 3);
  EXPECT_EQ(Label(slots[0]), "4");
  EXPECT_EQ(slots[1]->countShell, 2);
  EXPECT_EQ(slots[0]->iconShell->sprite, "icons/IronSlug");
  EXPECT_FLOAT_EQ(slots[1]->damageShell, 26);
  EXPECT_EQ(ammo()->activeShell, 1);
  EXPECT_FLOAT_EQ(ammo()->DamageShell(), 20);
  EXPECT_FLOAT_EQ(ammo()->ExplosionRadiusShell(), 1.0f);
  EXPECT_FLOAT_EQ(ammo()->timeReloadShell, 3.0f);
  EXPECT_EQ(slots[0]->gameObject()->transform()->parent()->gameObject()->name, "Slots");
}

TEST_F(AmmunationControllerTest, NoStockMeansNoSlotsAndNoSelection) {
  BuildBattle();
  EXPECT_TRUE(ammo()->itemShell.empty());
  EXPECT_EQ(ammo()->activeShell, 0);
  EXPECT_EQ(ammo()->CountShell(), 0);
  // The count key exists although this test stored no stock.
  EXPECT_TRUE(Data_LoaderController::HasKey(CountKey(1)));
}

TEST_F(AmmunationControllerTest, ReloadGatesFiringAndItsFillGrows) {
  UseScheme(Settings::screenSwipe);
  Stock({{1, 5}});
  BuildBattle();
  ASSERT_TRUE(ammo()->isReload());
  Swipe(1, {{400, 300}, {300, 200}});
  EXPECT_TRUE(Shells().empty());
  EXPECT_EQ(Stored(1), 5);

  auto* fill = Slots()[0]->GetComponent<bv::UiImage>();
  // With two frames from BuildBattle and three from the swipe, about 65 frames have passed: 1.08 s
  // of a 3 s reload, or 0.36, which is inside the tolerance.
  Frames(60);
  EXPECT_NEAR(fill->fillAmount, 1.0f / 3.0f, 0.05f);
  EXPECT_EQ(fill->sprite, "slot_on");

  // Another 2.2 s on top of the 1.08 s already gone passes the 3 s mark.
  WaitReload(2.2f);
  EXPECT_FALSE(ammo()->isReload());
  Swipe(1, {{400, 300}, {300, 200}});
  EXPECT_EQ(Shells().size(), 1u);
  EXPECT_TRUE(ammo()->isReload());
  Swipe(1, {{400, 300}, {300, 200}});
  EXPECT_EQ(Shells().size(), 1u);
  EXPECT_EQ(Stored(1), 4);
}

TEST_F(AmmunationControllerTest,
       EmptiedTypeSwitchesToTheNextAndTheLastShellRaisesOutAmmunationOnce) {
  UseScheme(Settings::screenSwipe);
  Stock({{1, 1}, {2, 1}});
  BuildBattle();
  Shoot();
  EXPECT_EQ(Stored(1), 0);
  // Type 1 is empty, so type 2 takes over and reloads from the start. The event is held back while
  // another type still has stock.
  EXPECT_EQ(ammo()->activeShell, 2);
  EXPECT_TRUE(ammo()->isReload());
  EXPECT_EQ(out.raised, 0);
  EXPECT_EQ(Label(Slots()[0]), "0");
  EXPECT_EQ(Slots()[0]->GetComponent<bv::UiImage>()->sprite, "slot_off");

  Shoot();
  EXPECT_EQ(Stored(2), 0);
  EXPECT_EQ(out.raised, 1);
  // With no stocked type to switch to, the selection stays on the empty one.
  EXPECT_EQ(ammo()->activeShell, 2);

  // Releasing with nothing left launches nothing and raises nothing more.
  Shoot();
  EXPECT_EQ(out.raised, 1);
  EXPECT_EQ(Shells().size(), 2u);
}

TEST_F(AmmunationControllerTest, TappingSlotsSelectsOnlyTypesWithStockAndRestartsTheReload) {
  Stock({{1, 3}, {2, 2}, {3, 1}});
  BuildBattle();
  // Stops about half a second short of the 3 s reload, so a restarted timer can be told from one
  // that kept running.
  WaitReload(2.5f);
  ASSERT_GT(ammo()->timerS, 2.0f);
  auto slots = Slots();
  slots[0]->ActivateShell();  // already selected: nothing happens
  EXPECT_GT(ammo()->timerS, 2.0f);
  slots[1]->ActivateShell();
  EXPECT_EQ(ammo()->activeShell, 2);
  EXPECT_EQ(ammo()->timerS, 0);
  EXPECT_TRUE(ammo()->isReload());

  // The slot was built while one shell was left, so the tap has to be refused on the count stored
  // now.
  Data_LoaderController::SetInt(CountKey(3), 0);
  slots[2]->ActivateShell();
  EXPECT_EQ(ammo()->activeShell, 2);
}

TEST_F(AmmunationControllerTest, RewardRefillsTheFirstSlotsType) {
  Stock({{2, 1}, {3, 1}});
  BuildBattle();
  ammo()->ActivateShell(3, false);
  WaitReload();
  // Fire is called twice with no wait between. The first call uses the last shell of type 3 and
  // the selection passes to type 2, whose single shell the second call uses.
  ammo()->Fire();
  ammo()->Fire();
  ASSERT_EQ(out.raised, 1);
  ammo()->AddShellToRewardOrBuy(10);
  EXPECT_EQ(ammo()->activeShell, 2);
  EXPECT_EQ(Stored(2), 10);
  EXPECT_EQ(Label(Slots()[0]), "10");
  EXPECT_TRUE(ammo()->isReload());
}

}  // namespace
}  // namespace player_test
