/*
 * Runs the grant of free shells against the real catalogue and reads the result back from the save
 * store. Two tests call the grant directly once the services are awake; the third goes through
 * scene loads, where the grant has to be in the store before the battle's controller reads it. Two
 * stored facts steer the outcome: the flag under kKey and whether a shell type already has a count
 * key.
 */
#include "catalogue/TanksManagers.h"
#include "garage/FirstFreeShell.h"
#include "levels/GameFixture.h"
#include "platform/engine/Prefab.h"
#include "player/AmmunationController.h"

namespace bv::test {
namespace {

using Store = Data_LoaderController;

// The real catalogue on a new store: tank 1 (capacity 20) is equipped; its shells 1 to 8 all
// fit its caliber.
class FirstFreeShellTest : public GameFixture {
 protected:
  void WithServices() {
    Spawn({{"name", "Services"}, {"template", "services/Services"}});
    Frames(1);
    ASSERT_TRUE(TanksManagers::Instance);
  }
  static std::string Key(int shell) { return AmmunationController::CountKey(shell, 1); }
};

TEST_F(FirstFreeShellTest, FillsTheFirstFittingTypeToCapacityOnce) {
  WithServices();
  FirstFreeShell::GrantForEquippedTank();
  EXPECT_EQ(Store::GetInt(Key(1)), 20);
  EXPECT_FALSE(Store::HasKey(Key(2)));
  EXPECT_TRUE(Store::GetBool(FirstFreeShell::kKey));
  // Spending every shell leaves the key in place at 0, and the second call does not refill it.
  Store::SetInt(Key(1), 0);
  FirstFreeShell::GrantForEquippedTank();
  EXPECT_EQ(Store::GetInt(Key(1)), 0);
}

TEST_F(FirstFreeShellTest, ATypeThatWasEverLoadedIsPassedOverForTheNext) {
  WithServices();
  // Zero is stored here, not absent: the key alone marks type 1 as loaded before, so the 20 go to
  // type 2.
  Store::SetInt(Key(1), 0);
  FirstFreeShell::GrantForEquippedTank();
  EXPECT_EQ(Store::GetInt(Key(1)), 0);
  EXPECT_EQ(Store::GetInt(Key(2)), 20);
}

TEST_F(FirstFreeShellTest, ADirectStartGrantsBeforeTheBattleBuildsItsSlots) {
  Prefab::Register("test/Slot", {{"name", "Slot"}, {"components", {{{"type", "ItemShell"}}}}});
  AddSceneWithServices(
      "Level1-1",
      nlohmann::json::array(
          {{{"name", "Ammo"},
            {"components",
             {{{"type", "AmmunationController"}, {"templateItemShell", "test/Slot"}}}}}}));
  AddSceneWithServices("Maps");
  FirstFreeShell::GrantOnDirectStart("Maps");
  ASSERT_TRUE(SceneManager::LoadScene("Maps"));
  // Loading the map leaves the flag unset, so the one grant is still there for the battle.
  EXPECT_FALSE(Store::HasKey(FirstFreeShell::kKey));
  FirstFreeShell::GrantOnDirectStart("Level1-1");
  ASSERT_TRUE(SceneManager::LoadScene("Level1-1"));
  Frames(1);
  EXPECT_TRUE(Store::GetBool(FirstFreeShell::kKey));
  ASSERT_TRUE(AmmunationController::instance);
  EXPECT_EQ(AmmunationController::instance->itemShell.size(), 1u);
  EXPECT_EQ(AmmunationController::instance->CountShell(), 20);
}

}  // namespace
}  // namespace bv::test
