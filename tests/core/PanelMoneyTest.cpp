/*
 * Checks that the main menu's panel shows both balances and rewrites its texts when a purchase is
 * raised while it is enabled. Changing a balance and raising the event are separate steps here.
 */
#include "core/EventManager.h"
#include "core/MoneyManager.h"
#include "core/PanelMoney.h"
#include "levels/GameFixture.h"
#include "platform/ui/Text.h"

namespace bv::test {
namespace {

// The main menu's money display, on a first start.
class PanelMoneyTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(SceneManager::LoadScene("MainScene"));
    Frames(3);
    panel = GameObject::Find("MoneyPanel")->GetComponent<PanelMoney>();
    ASSERT_NE(panel, nullptr);
  }
  std::string Shown() const { return panel->MoneyText->text + " " + panel->GoldMoneyText->text; }
  PanelMoney* panel = nullptr;
};

TEST_F(PanelMoneyTest, ShowsBothBalancesOnItsFirstFrame) { EXPECT_EQ(Shown(), "1500 100"); }

TEST_F(PanelMoneyTest, RefreshesOnEveryPurchaseWhileEnabled) {
  MoneyManager::Instance->SetMoney(-300);
  EventManager::Purchase();
  EXPECT_EQ(Shown(), "1200 100");

  panel->SetEnabled(false);
  MoneyManager::Instance->SetMoney(-200);
  EventManager::Purchase();
  EXPECT_EQ(Shown(), "1200 100");

  panel->SetEnabled(true);
  EventManager::Purchase();
  // Both spendings show at once, 1500 - 300 - 200, because the panel reads the current balance
  // instead of adding up events.
  EXPECT_EQ(Shown(), "1000 100");
}

}  // namespace
}  // namespace bv::test
