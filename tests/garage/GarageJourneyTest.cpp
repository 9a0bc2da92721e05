/*
 * Plays two player journeys from the main menu with injected touches, to prove that what is bought
 * in the garage shows up in other places. One buys an attack upgrade, follows it through balance,
 * store and labels, then fires a shell in a level and checks its damage. The other starts a level
 * short of shells and follows the warning's buy button into the shell shop. Both enter through the
 * level map and read the screens' singletons only after frames have run.
 */
#include "catalogue/UpgradeKeys.h"
#include "combat/ShellController.h"
#include "core/MoneyManager.h"
#include "garage/FirstFreeShell.h"
#include "garage/InfoTank.h"
#include "garage/ShellsItem.h"
#include "garage/ShopShellManager.h"
#include "garage/ShopTabController.h"
#include "garage/UpdateManager.h"
#include "levels/AttentionShellCount.h"
#include "levels/GameFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/AmmunationController.h"

namespace bv::test {
namespace {

using Store = Data_LoaderController;

// The garage screens reached the way a player does: main menu, level map, garage, battle.
class GarageJourneyTest : public GameFixture {
 protected:
  // Returns void because the ASSERT macros need it; a failed one leaves only this helper, and the
  // test body carries on.
  void OpenMap() {
    ASSERT_TRUE(SceneManager::LoadScene("MainScene"));
    Frames(3);
    Tap("Play");
    ASSERT_TRUE(FramesUntilScene("Maps"));
    Frames(3);
  }
  // A tap on the middle of a widget, a frame down and a frame up.
  static void TapOn(Component* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->gameObject()->activeInHierarchy()) << widget->gameObject()->name;
    // Brings the layout up to date first, since a panel opened just now could otherwise give an
    // old centre and the tap would miss.
    Canvas::ForceUpdateCanvases();
    Vector2 at = widget->GetComponent<RectTransform>()->ScreenCentre();
    Input::InjectTouch(1, at, TouchPhase::Began);
    Frames(1);
    Input::InjectTouch(1, at, TouchPhase::Ended);
    Frames(1);
  }
  static int Money() { return MoneyManager::Instance->GetMoney(); }
};

TEST_F(GarageJourneyTest, ABoughtAttackLevelHitsHarderInTheNextBattle) {
  Store::SetString("ControllSetting", "screenSwipe");
  OpenMap();
  Tap("GarageButton");
  Frames(3);
  ASSERT_TRUE(InfoTank::Instance);
  TapOn(InfoTank::Instance->UpdateBtn.Get());
  ASSERT_TRUE(UpdateManager::Instance);
  ASSERT_TRUE(UpdateManager::Instance->panel->activeInHierarchy());
  // Taken before the tap, so the check is on the 150 spent and not on a fixed starting balance.
  const int before = Money();
  TapOn(UpdateManager::Instance->Attack.BtnByuUpdate.Get());
  EXPECT_EQ(Money(), before - 150);
  EXPECT_EQ(Store::GetInt(UpgradeKeys::Bought("Attack", 1, 0)), 1);
  EXPECT_EQ(InfoTank::Instance->attack->text, "Attack: 82");
  EXPECT_EQ(UpdateManager::Instance->Attack.Price->text, "350");

  TapOn(ShopTabController::Instance->closeButton.Get());
  EXPECT_FALSE(UpdateManager::Instance->panel->activeSelf()) << "the garage opens fresh";
  Tap("Level1-1");
  ASSERT_TRUE(FramesUntilScene("Level1-1"));
  Frames(240);  // the tank settles and its first reload ends
  ASSERT_TRUE(AmmunationController::instance);
  // A drag 70 left and 60 down, then a release, fires one shell. Each phase gets its own frame so
  // that it is seen separately.
  Input::InjectTouch(2, {400, 300}, TouchPhase::Began);
  Frames(1);
  Input::InjectTouch(2, {330, 240}, TouchPhase::Moved);
  Frames(1);
  Input::InjectTouch(2, {330, 240}, TouchPhase::Ended);
  Frames(2);
  const std::vector<GameObject*> shells = FindAll("Shell");
  ASSERT_EQ(shells.size(), 1u);
  // The Iron Slug's 20, plus the attack of 80 and the bought 2, over 300.
  EXPECT_FLOAT_EQ(shells.front()->GetComponent<ShellController>()->damage, 20.0f + 82.0f / 300.0f);
}

TEST_F(GarageJourneyTest, TheWarningsBuyOpensTheShellShopOnTheEquippedTank) {
  Store::SetBool(FirstFreeShell::kKey, true);
  // The key takes the shell's ID, then the tank's: two shells of type 1 loaded on tank 1.
  Store::SetInt(AmmunationController::CountKey(1, 1), 2);
  OpenMap();
  Tap("Level1-1");
  Frames(2);
  ASSERT_TRUE(AttentionShellCount::Instance);
  ASSERT_TRUE(AttentionShellCount::Instance->PanelAttention->activeSelf());
  TapOn(AttentionShellCount::Instance->Buy.Get());
  Frames(2);
  ASSERT_TRUE(ShopShellManager::Instance);
  ShopShellManager& shop = *ShopShellManager::Instance;
  ASSERT_TRUE(shop.panelShopShell->activeInHierarchy());
  EXPECT_EQ(shop.tankId, 1);
  std::vector<ShellsItem*> entries = shop.Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0]->Slider->value(), 2);

  // Fill up with Iron Slugs and buy them with the buy button.
  const int before = Money();
  TapOn(entries[0]->InputField.Get());
  entries[0]->InputField->SetText("20");
  // Ends the edit as leaving the field would; the slider is read a frame later.
  entries[0]->InputField->DeactivateInputField();
  Frames(1);
  EXPECT_EQ(entries[0]->Slider->value(), 20);
  // Only the missing shells are charged: 20 wanted less 2 loaded is 18, at 1 each.
  EXPECT_EQ(shop.TottalPriceShell->text, "18");
  TapOn(shop.BtnBuyShell.Get());
  EXPECT_EQ(Money(), before - 18);
  // The stored count is the new total of 20, not the 18 just bought.
  EXPECT_EQ(Store::GetInt(AmmunationController::CountKey(1, 1)), 20);
}

}  // namespace
}  // namespace bv::test
