#include <climits>
#include <string>
#include <vector>

#include "garage/FirstFreeShell.h"
#include "garage/GarageFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "player/AmmunationController.h"

namespace bv::test {
namespace {

using Store = Data_LoaderController;

// Tank 1 carries 20 shells of caliber 1: Iron Slug (1, price 4), Shrapnel Shell (2, price 8)
// and Burrower (3, price 12).
class ShopShellManagerTest : public GarageFixture {
 protected:
  static std::string Loaded(int shell, int tank = 1) {
    return AmmunationController::CountKey(shell, tank);
  }
  static std::string Depot(int shell) { return ShellsItem::DepotKey(shell); }
  // The shop on tank 1 with the free stock already given out, so every count starts at 0.
  static std::vector<ShellsItem*> OpenEmpty() {
    Store::SetBool(FirstFreeShell::kKey, true);
    return OpenShells(1);
  }
};

TEST_F(ShopShellManagerTest, TheFreeStockGoesOnceToTheEquippedTank) {
  // Tank 2 is owned but not equipped: a list built for it gives nothing away.
  Store::SetInt(TankManager::BoughtKey(2), 1);
  const TankItem* second = TankManager::Tank->Find(2);
  Shells().OpenShopShell(second->ID, second->ShellID);
  EXPECT_FALSE(Store::GetBool(FirstFreeShell::kKey));

  std::vector<ShellsItem*> entries = OpenShells(1);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(Store::GetInt(Loaded(1)), 20);
  EXPECT_TRUE(Store::GetBool(FirstFreeShell::kKey));
  EXPECT_EQ(entries[0]->Slider->value(), 20);
  EXPECT_EQ(entries[1]->Slider->value(), 0);
  EXPECT_EQ(Store::GetInt(Loaded(2)), 0);

  // Shells fired away are not handed out again.
  Store::SetInt(Loaded(1), 0);
  entries = OpenShells(1);
  EXPECT_EQ(Store::GetInt(Loaded(1)), 0);
  EXPECT_EQ(entries[0]->Slider->value(), 0);
}

TEST_F(ShopShellManagerTest, TwoTypesLoadUpToTheCapacityAndNoFurther) {
  std::vector<ShellsItem*> e = OpenShells(1);  // shell 1 holds all 20
  ASSERT_EQ(e.size(), 3u);
  Slide(e[1], 10);
  EXPECT_EQ(e[1]->Slider->value(), 0) << "no room while the first type fills the tank";

  Slide(e[0], 12);
  Slide(e[1], 15);
  EXPECT_EQ(e[1]->Slider->value(), 8) << "clamped to the room the first type leaves";
  Slide(e[2], 1);
  EXPECT_EQ(e[2]->Slider->value(), 0);
  EXPECT_EQ(e[1]->count, 8);
  EXPECT_EQ(e[1]->total, 24);
  EXPECT_EQ(Shells().tottalShellCost, 24);
  EXPECT_EQ(Shells().TottalPriceShell->text, "24");

  SetBalance(1000);
  Shells().BtnBuyShell->Press();
  EXPECT_EQ(Money(), 976);
  EXPECT_EQ(Store::GetInt(Loaded(1)), 12);
  EXPECT_EQ(Store::GetInt(Loaded(2)), 8);
  EXPECT_EQ(Store::GetInt(Depot(1)), 8) << "the shells taken out wait in the depot";
  EXPECT_EQ(Store::GetInt(Depot(2)), 0);
  EXPECT_EQ(Store::GetInt(Loaded(1)) + Store::GetInt(Loaded(2)) + Store::GetInt(Loaded(3)), 20);
}

TEST_F(ShopShellManagerTest, TheWorkedExampleBuysTheShortfallAndEmptiesTheDepot) {
  Store::SetBool(FirstFreeShell::kKey, true);
  Store::SetInt(Loaded(1), 4);
  Store::SetInt(Depot(1), 3);
  std::vector<ShellsItem*> e = OpenShells(1);
  Slide(e[0], 12);
  EXPECT_EQ(e[0]->Count->text, "5 X");
  EXPECT_EQ(e[0]->Total->text, "5");  // 5 at 1 each
  SetBalance(5);                      // exactly the cost
  Shells().BuyShell();
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(Store::GetInt(Loaded(1)), 12);
  EXPECT_EQ(Store::GetInt(Depot(1)), 0);
  EXPECT_EQ(e[0]->countDepot->text, "0");

  // Back down to 9: free, and three go to the depot.
  Slide(e[0], 9);
  EXPECT_EQ(e[0]->total, 0);
  Shells().BuyShell();
  EXPECT_EQ(Money(), 0);
  EXPECT_EQ(Store::GetInt(Loaded(1)), 9);
  EXPECT_EQ(Store::GetInt(Depot(1)), 3);
  EXPECT_EQ(e[0]->countDepot->text, "3");
  // Within loaded plus depot the choice costs nothing and shows what stays behind.
  Slide(e[0], 11);
  EXPECT_EQ(e[0]->total, 0);
  EXPECT_EQ(e[0]->countDepot->text, "1");
}

TEST_F(ShopShellManagerTest, APurchaseAboveTheWalletIsRefusedAfterATankPurchase) {
  std::vector<ShellsItem*> e = OpenEmpty();
  SetBalance(1000);
  Slide(e[2], 20);  // 100
  EXPECT_TRUE(Shells().BtnBuyShell->interactable);
  // A tank bought with no money display open: the wallet's last read still says 1000.
  MoneyManager::Instance->SetMoney(-950);
  ASSERT_EQ(MoneyManager::Instance->Money, 1000);
  Shells().BuyShell();
  EXPECT_EQ(Money(), 50);
  EXPECT_EQ(Store::GetInt(Loaded(3)), 0);
  EXPECT_EQ(e[2]->Slider->value(), 20) << "the choice stays for when there is money";
  EventManager::Purchase();  // what the tank shop raises after its purchase
  EXPECT_FALSE(Shells().BtnBuyShell->interactable);
}

TEST_F(ShopShellManagerTest, NothingIsBoughtBeforeATankIsSet) {
  const int before = Money();
  Shells().BuyShell();
  EXPECT_EQ(Money(), before);
  EXPECT_EQ(Shells().tankId, 0);
}

TEST_F(ShopShellManagerTest, TheEntriesKeepTheCapacityTheyWereBuiltWith) {
  std::vector<ShellsItem*> e = OpenEmpty();
  // The info panel looks at another tank (capacity 24) while the entries stay.
  TanksManagers::Instance->GetCharacteristicksTank(2);
  ASSERT_NE(TanksManagers::Instance->GetTankCharacteristics.ammunitionQuantity, 20);
  e[0]->InputField->SetTextWithoutNotify("99");
  e[0]->InputText();
  EXPECT_EQ(e[0]->Slider->value(), 20);
  EXPECT_EQ(e[0]->Slider->maxValue(), 20);
}

TEST_F(ShopShellManagerTest, TheRoomBarShowsWhatIsLeftAndIsEmptyWithoutCapacity) {
  std::vector<ShellsItem*> e = OpenEmpty();
  Slide(e[0], 5);
  EXPECT_FLOAT_EQ(e[0]->LeftToComplete->anchorMax().x, 1.0f);
  EXPECT_FLOAT_EQ(e[1]->LeftToComplete->anchorMax().x, 0.75f);
  Shells().ammunitionQuantity = 0;
  Shells().CheckShellCount();
  EXPECT_EQ(e[1]->LeftToComplete->anchorMax().x, 0.0f);
}

struct Typed {
  const char* name;
  const char* text;
  float slider;       // the slider afterwards
  const char* shown;  // the field afterwards
};

class TypedCountTest : public ShopShellManagerTest, public ::testing::WithParamInterface<Typed> {};

TEST_P(TypedCountTest, TheFieldNeverBreaksTheEntry) {
  std::vector<ShellsItem*> e = OpenEmpty();
  Slide(e[0], 3);  // the count to fall back on
  e[0]->InputField->SetTextWithoutNotify(GetParam().text);
  e[0]->InputText();
  EXPECT_EQ(e[0]->Slider->value(), GetParam().slider);
  EXPECT_EQ(e[0]->InputField->text(), GetParam().shown);
  EXPECT_EQ(e[0]->count, static_cast<int>(GetParam().slider));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypedCountTest,
    ::testing::Values(Typed{"Plain", "7", 7, "7"}, Typed{"Negative", "-5", 5, "5"},
                      Typed{"Empty", "", 0, "0"}, Typed{"LoneMinus", "-", 3, "3"},
                      Typed{"Letters", "abc", 3, "3"}, Typed{"Trailing", "4x", 3, "3"},
                      Typed{"AboveTheRoom", "25", 20, "20"},
                      Typed{"PastThirtyTwoBits", "99999999999", 20, "20"},
                      Typed{"PastSixtyFourBits", "99999999999999999999999", 20, "20"},
                      Typed{"LowestInteger", "-2147483648", 20, "20"},
                      Typed{"FarBelowTheLowest", "-99999999999999999999999", 20, "20"}),
    [](const ::testing::TestParamInfo<Typed>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bv::test
