/*
 * Fills the info panel for one tank and decides which of its buttons are visible. UpdateInfo takes
 * an entry of the tank list, copies the tank's characteristics, lets CheckedTank set the buttons,
 * then binds those buttons to the entry and writes the texts. A click goes on to ShopManager or
 * back to the entry. Ownership and the equipped tank are asked from ShopManager on each update and
 * not kept here.
 */
#include "garage/InfoTank.h"

#include <charconv>

#include "catalogue/TankCharacteristics.h"
#include "catalogue/TanksManagers.h"
#include "core/Data_LoaderController.h"
#include "garage/ShopManager.h"
#include "garage/TanksItem.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

BV_COMPONENT(InfoTank);

namespace {
void ShowButton(bv::Button* b, bool on) {
  if (b) b->gameObject()->SetActive(on);
}
void Show(bv::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
void SetText(const bv::Ref<bv::Text>& t, const std::string& value) {
  if (t) t->text = value;
}
}  // namespace

void InfoTank::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("NameTank", NameTank);
  v("Description", Description);
  v("attack", attack);
  v("armor", armor);
  v("power", power);
  v("accuracy", accuracy);
  v("artilleryWarningRange", artilleryWarningRange);
  v("machineGun", machineGun);
  v("ammunitionQuantity", ammunitionQuantity);
  v("caliber", caliber);
  v("artilleryCall", artilleryCall);
  v("timeShellReload", timeShellReload);
  v("price", price);
  v("UpdateBtn", UpdateBtn);
  v("EquipBtn", EquipBtn);
  v("BuyBtn", BuyBtn);
  v("LogoTank", LogoTank);
  v("PanelShopTanks", PanelShopTanks);
  v("equippedNote", equippedNote);
}

void InfoTank::Awake() {
  // The first panel to wake keeps the place; a later one destroys its own object and leaves
  // Instance alone.
  if (Instance && Instance.Get() != this) {
    bv::Destroy(gameObject());
    return;
  }
  Instance = this;
}

std::string InfoTank::FormatReload(float seconds) {
  char buf[32];
  // Without a precision, to_chars writes the fewest digits that read back as the same float, where
  // std::to_string would print 2.500000.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, seconds, std::chars_format::general);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

void InfoTank::UpdateInfo(TanksItem* ti) {
  if (!ti) return;
  shownId = ti->ID;
  TankCharacteristics c;
  if (TanksManagers* tanks = TanksManagers::Instance.Get()) {
    // The assignment copies the record. Keeping a reference would show the equipped tank's numbers
    // after the next call. Without a TanksManagers, c keeps its default values.
    c = tanks->GetCharacteristicksTank(ti->ID);
    // Looking at a tank is not choosing it: the shared record goes back to the equipped one.
    tanks->GetCharacteristicksTank(tanks->GetEqipedTankId());
  }
  CheckedTank(ti->ID, BuyBtn.Get(), EquipBtn.Get(), ti->Equiped.Get(), UpdateBtn.Get());

  // The listeners run long after this call, so they hold Refs and test them on each click instead
  // of keeping the raw pointer.
  bv::Ref<TanksItem> item = ti;
  bv::Ref<bv::Button> buy = BuyBtn, equip = EquipBtn;
  if (UpdateBtn) {
    // One set of buttons serves every tank shown. If the old listeners stayed, looking at tanks 1,
    // 2 and 3 and then clicking would act on all three.
    UpdateBtn->onClick.RemoveAllListeners();
    UpdateBtn->onClick.AddListener([item] {
      if (item) item->OpenUpdate();
    });
  }
  if (EquipBtn) {
    EquipBtn->onClick.RemoveAllListeners();
    EquipBtn->onClick.AddListener([item, buy, equip] {
      if (item && ShopManager::Instance)
        ShopManager::Instance->Equip(item->ID, buy.Get(), equip.Get(), item->Equiped.Get(),
                                     item.Get());
    });
  }
  if (BuyBtn) {
    BuyBtn->onClick.RemoveAllListeners();
    BuyBtn->onClick.AddListener([item] {
      if (item && ShopManager::Instance) ShopManager::Instance->Buy(item->ID, item->gameObject());
    });
  }

  SetText(NameTank, ti->Name);
  SetText(attack, "Attack: " + std::to_string(c.attack));
  SetText(armor, "Armor: " + std::to_string(c.armor));
  SetText(power, "Power: " + std::to_string(c.power));
  SetText(accuracy, "Accuracy: " + std::to_string(c.accuracy));
  SetText(artilleryWarningRange,
          "Artillery Warning Range: " + std::to_string(c.artilleryWarningRange));
  SetText(machineGun, "Machine Gun: " + std::to_string(c.machineGun));
  SetText(ammunitionQuantity, "Ammunition Quantity: " + std::to_string(c.ammunitionQuantity));
  SetText(caliber, "Caliber: " + std::to_string(c.caliber));
  SetText(timeShellReload, "Time Reload: " + FormatReload(c.timeShellReload));
  SetText(price, std::to_string(ti->Price));
  SetText(Description, ti->Description);
  if (LogoTank) LogoTank->sprite = ti->Logo;
  // The price tag is for tanks still in the shop.
  if (price && price->transform()->parent())
    price->transform()->parent()->gameObject()->SetActive(!ShopManager::IsOwned(ti->ID));
}

// A tank not owned shows only the buy button. An owned one shows upgrade, plus equip when another
// tank is selected, or the equipped marks when it is the selected one.
void InfoTank::CheckedTank(int id, bv::Button* btnBuy, bv::Button* btnEquip,
                           bv::GameObject* objEquiped, bv::Button* btnUpdate) {
  ShowButton(btnBuy, true);
  // With nothing selected yet, tank 1 becomes the selection before IsEquipped reads the key.
  if (!Data_LoaderController::HasKey("SelectedTank"))
    Data_LoaderController::SetInt("SelectedTank", 1);
  const bool owned = ShopManager::IsOwned(id);
  // Selection alone is not enough: the default of 1 must not mark tank 1 as equipped before it is
  // owned.
  const bool equipped = owned && ShopManager::IsEquipped(id);
  ShowButton(btnEquip, owned && !equipped);
  ShowButton(btnUpdate, owned);
  Show(objEquiped, equipped);
  ShowButton(btnBuy, !owned);
  Show(equippedNote.Get(), equipped);
}
