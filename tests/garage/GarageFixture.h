#pragma once
#include <string>

#include "catalogue/TankManager.h"
#include "catalogue/TanksManagers.h"
#include "core/MoneyManager.h"
#include "garage/ShellsItem.h"
#include "garage/ShopShellManager.h"
#include "garage/UpdateManager.h"
#include "levels/GameFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace bv::test {

// The real catalogue on a new store (tank 1 owned and equipped, 1500 money), the services,
// and the upgrade screen and shell shop from their templates on one canvas.
class GarageFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Spawn({{"name", "Services"}, {"template", "services/Services"}});
    Frames(1);
    Spawn({{"name", "Canvas"},
           {"template", "ui/Canvas"},
           {"children",
            {{{"template", "garage/UpgradeScreen"}}, {{"template", "garage/ShellShop"}}}}});
    // Closed, as the garage keeps the tab until the player picks it.
    GameObject::Find("PanelShopShell")->SetActive(false);
    Frames(1);
    ASSERT_TRUE(TanksManagers::Instance);
    ASSERT_TRUE(MoneyManager::Instance);
    ASSERT_TRUE(UpdateManager::Instance);
    ASSERT_TRUE(ShopShellManager::Instance);
  }

  static UpdateManager& Upgrades() { return *UpdateManager::Instance; }
  static ShopShellManager& Shells() { return *ShopShellManager::Instance; }
  static int Money() { return MoneyManager::Instance->GetMoney(); }
  static void SetBalance(int money) { MoneyManager::Instance->SetMoney(money - Money()); }

  // The shell tab open on a tank, its entries started.
  static std::vector<ShellsItem*> OpenShells(int tankId) {
    const TankItem* tank = TankManager::Tank->Find(tankId);
    EXPECT_NE(tank, nullptr);
    if (!tank) return {};
    Shells().panelShopShell->SetActive(true);
    Shells().OpenShopShell(tank->ID, tank->ShellID);
    Frames(1);
    return Shells().Entries();
  }
  static void Slide(ShellsItem* entry, float value) { entry->Slider->SetValue(value); }
};

}  // namespace bv::test
