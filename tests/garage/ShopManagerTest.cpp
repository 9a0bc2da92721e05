#include "catalogue/TankEntry.h"
#include "catalogue/TankManager.h"
#include "catalogue/TanksManagers.h"
#include "core/MoneyManager.h"
#include "garage/InfoTank.h"
#include "garage/ShopManager.h"
#include "garage/TanksItem.h"
#include "levels/GameFixture.h"
#include "levels/LevelManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/AmmunationController.h"
#include "player/ItemShell.h"

namespace bv::test {
namespace {

using Store = Data_LoaderController;

// The tank shop of the real garage, reached from the real main menu and driven by taps.
// Tank 1 (caliber 1) comes with a new save; tank 2 (caliber 1) costs 2500, tank 3 (caliber 2)
// 6000.
class ShopManagerTest : public GameFixture {
 protected:
  void OpenGarage() {
    ASSERT_TRUE(SceneManager::LoadScene("MainScene"));
    Frames(3);
    Tap("Garage");
    ASSERT_TRUE(FramesUntilScene("Maps"));
    Frames(3);
    ASSERT_TRUE(ShopManager::Instance);
    ASSERT_TRUE(InfoTank::Instance);
    ASSERT_TRUE(InfoTank::Instance->BuyBtn);
  }
  static int Money() { return MoneyManager::Instance->GetMoney(); }
  static void SetBalance(int money) { MoneyManager::Instance->SetMoney(money - Money()); }
  static GameObject* Entry(int id) { return GameObject::Find("Tank" + std::to_string(id)); }
  static GameObject* InfoBuy() { return InfoTank::Instance->BuyBtn->gameObject(); }
  static std::string ShownName() {
    return InfoTank::Instance->NameTank ? InfoTank::Instance->NameTank->text : "<none>";
  }
};

TEST_F(ShopManagerTest, ATankBoughtIsPaidOnceAndStillOwnedAfterARestart) {
  UseSaveFile();
  OpenGarage();
  SetBalance(5000);
  Tap(Entry(2));
  ASSERT_EQ(ShownName(), "Badger");
  ASSERT_TRUE(InfoBuy()->activeInHierarchy());
  Tap(InfoBuy());
  EXPECT_EQ(Money(), 4200);
  EXPECT_TRUE(ShopManager::IsOwned(2));
  EXPECT_TRUE(ShopManager::IsEquipped(2));
  EXPECT_FALSE(InfoBuy()->activeInHierarchy());
  // A second tap where the button was, and the list entry's own buy, charge nothing more.
  Tap(InfoBuy());
  ShopManager::Instance->Buy(2, Entry(2));
  EXPECT_EQ(Money(), 4200);

  Restart();
  OpenGarage();
  EXPECT_EQ(Money(), 4200);
  EXPECT_TRUE(ShopManager::IsOwned(2));
  EXPECT_EQ(TanksManagers::Instance->GetEqipedTankId(), 2);
  // The garage opens on the equipped tank, bought: no price, no buy button.
  EXPECT_EQ(ShownName(), "Badger");
  EXPECT_FALSE(InfoBuy()->activeInHierarchy());
  EXPECT_FALSE(Entry(2)->GetComponent<TanksItem>()->PriceTag()->activeSelf());
}

TEST_F(ShopManagerTest, ViewingAnUnownedTankThenPlayingUsesTheEquippedTanksShells) {
  OpenGarage();
  // Tank 3 takes caliber-2 shells; some are in store for tank 1, so following the viewed
  // tank's list would show them.
  Store::SetInt(AmmunationController::CountKey(4, 1), 7);
  Tap(Entry(3));
  ASSERT_EQ(ShownName(), "Ironhide");
  ASSERT_TRUE(InfoBuy()->activeInHierarchy());
  Tap("Close");
  Frames(2);
  ASSERT_TRUE(LevelManager::Instance);
  Tap("Level1-1");
  ASSERT_TRUE(FramesUntilScene("Level1-1"));
  Frames(3);

  EXPECT_EQ(TanksManagers::Instance->GetEqipedTankId(), 1);
  EXPECT_EQ(TanksManagers::TI().ID, 1);
  EXPECT_EQ(TanksManagers::Instance->GetTankCharacteristics.caliber, 1);
  ASSERT_TRUE(AmmunationController::instance);
  std::vector<int> slots;
  for (auto& slot : AmmunationController::instance->itemShell)
    slots.push_back(slot->GetComponent<ItemShell>()->shellID);
  EXPECT_EQ(slots, std::vector<int>{1});
  EXPECT_EQ(AmmunationController::instance->CountShell(), 20);
}

}  // namespace
}  // namespace bv::test
