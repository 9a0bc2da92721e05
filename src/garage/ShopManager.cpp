/*
 * Builds the tank list from the catalogue and handles buying and equipping. Start clones one entry
 * per tank and fills it in. Which tanks are owned and which is selected lives in the store, not in
 * the entries, so Buy and Equip write there first; CheckEquip then brings the entries in line and
 * announces the change.
 */
#include "garage/ShopManager.h"

#include "catalogue/TankItem.h"
#include "catalogue/TankManager.h"
#include "catalogue/TanksDb.h"
#include "core/Data_LoaderController.h"
#include "core/EventManager.h"
#include "core/MoneyManager.h"
#include "garage/TanksItem.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"

BV_COMPONENT(ShopManager);

namespace {
using Store = Data_LoaderController;

void Show(bv::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
void ShowButton(bv::Button* b, bool on) {
  if (b) b->gameObject()->SetActive(on);
}
TanksItem* ItemOf(const bv::Ref<bv::GameObject>& entry) {
  return entry ? entry->GetComponent<TanksItem>() : nullptr;
}
}  // namespace

void ShopManager::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("parrentItemTank", parrentItemTank);
  v("templateItemTank", templateItemTank);
}

// Exactly 1 means bought; other stored values count as not owned.
bool ShopManager::IsOwned(int id) { return Store::GetInt(TankManager::BoughtKey(id)) == 1; }

bool ShopManager::IsEquipped(int id) { return Store::GetInt("SelectedTank") == id; }

void ShopManager::Start() {
  // Instance is set here and not in Awake, so it is empty until a first Start has run.
  if (Instance && Instance.Get() != this) {
    bv::Destroy(gameObject());
    return;
  }
  Instance = this;
  const std::shared_ptr<const TanksDb> catalogue = TankManager::Tank;
  bv::Transform* parent = parrentItemTank ? parrentItemTank->transform() : transform();
  // The loop variable must stay a reference: the entries keep addresses of its upgrade lists,
  // which would dangle if each tank were copied.
  for (const TankItem& tank : catalogue->TanksList) {
    bv::GameObject* entry = bv::Instantiate(templateItemTank, parent);
    if (!entry) break;
    entry->name = "Tank" + std::to_string(tank.ID);
    TanksItem* ti = entry->GetComponent<TanksItem>();
    // Every clone comes from the same template, so the loop stops at the first one without a
    // TanksItem.
    if (!ti) {
      BV_LOG(Error, "garage", "the tank list entry template carries no TanksItem");
      bv::Destroy(entry);
      break;
    }
    Items.push_back(entry);
    ti->Name = tank.Name;
    ti->StartCharacteristics = tank.StartCharacteristics;
    ti->Description = tank.Description;
    ti->Price = tank.Price;
    ti->Logo = tank.Logo;
    ti->ID = tank.ID;
    ti->ShellID = tank.ShellID;
    // The upgrade lists are shared with the catalogue, not copied. The entry's own hold on the
    // catalogue, set after them, keeps these addresses valid.
    ti->UpgradesAttack = &tank.UpgradesAttack;
    ti->UpgradesArmor = &tank.UpgradesArmor;
    ti->UpgradesPowerEngine = &tank.UpgradesPowerEngine;
    ti->UpgradesAccuracy = &tank.UpgradesAccuracy;
    ti->UpgradesArtilleryWarningRange = &tank.UpgradesArtilleryWarningRange;
    ti->UpgradesMachineGun = &tank.UpgradesMachineGun;
    ti->UpgradesAmmunitionQuantity = &tank.UpgradesAmmunitionQuantity;
    ti->UpgradesCaliber = &tank.UpgradesCaliber;
    ti->UpgradesArtilleryCall = &tank.UpgradesArtilleryCall;
    ti->UpgradesReloadTime = &tank.UpgradesTimeShellReload;
    ti->catalogue = catalogue;
    if (ti->Buy) {
      bv::Ref<ShopManager> self = this;
      bv::Ref<bv::GameObject> ref = entry;
      const int id = tank.ID;
      ti->Buy->onClick.AddListener([self, ref, id] {
        if (self && ref) self->Buy(id, ref.Get());
      });
    }
    // Does nothing for a tank not owned. For an owned one it also writes the default selection if
    // there is none, so the check on the next line already sees it.
    Bought(tank.ID, ti->Buy.Get(), ti->Equiped.Get());
    if (IsEquipped(tank.ID)) ti->OpenInfo();
  }
  CheckEquip();
}

// Settles the buy button and the equipped mark only; an equip button is left to the caller.
void ShopManager::Equiped(int id, bv::Button* btnBuy, bv::GameObject* objEquiped) {
  ShowButton(btnBuy, true);
  if (!Store::HasKey("SelectedTank")) Store::SetInt("SelectedTank", 1);
  const bool owned = IsOwned(id);
  Show(objEquiped, owned && IsEquipped(id));
  ShowButton(btnBuy, !owned);
}

void ShopManager::Bought(int id, bv::Button* btnBuy, bv::GameObject* objEquiped) {
  if (!IsOwned(id)) return;
  ShowButton(btnBuy, false);
  Show(objEquiped, false);
  Equiped(id, btnBuy, objEquiped);
}

// A new selection changes two entries, the one losing the mark and the one gaining it, so the
// whole list is gone through. The event goes out last, when entries and store agree.
void ShopManager::CheckEquip() {
  for (auto& entry : Items) {
    if (TanksItem* ti = ItemOf(entry)) Equiped(ti->ID, ti->Buy.Get(), ti->Equiped.Get());
  }
  EventManager::EquipTank();
}

void ShopManager::Buy(int id, bv::GameObject* item) {
  // A second click on a tank already bought ends here, before money is touched.
  if (IsOwned(id)) return;
  TanksItem* ti = item ? item->GetComponent<TanksItem>() : nullptr;
  MoneyManager* wallet = MoneyManager::Instance.Get();
  // The exact price is enough: a tank at 500 can be bought with 500 but not with 499.
  if (!ti || !wallet || wallet->GetMoney() < ti->Price) return;
  // All three in one frame: the preferences file is written once at its end, so the disk
  // never holds the money spent without the tank, or the tank without the payment.
  wallet->SetMoney(-ti->Price);
  Store::SetInt(TankManager::BoughtKey(id), 1);
  // Buying also equips the tank.
  Store::SetInt("SelectedTank", id);
  EventManager::Purchase();
  // The loaded catalogue carries its own bought flag, which has to follow the store.
  if (TankItem* tank = TankManager::Tank->Find(id)) tank->isBought = true;
  CheckEquip();
  ti->OpenInfo();
}

void ShopManager::Equip(int id, bv::Button* btnBuy, bv::Button* btnEquip,
                        bv::GameObject* objEquiped, TanksItem* item) {
  if (!IsOwned(id)) return;
  Store::SetInt("SelectedTank", id);
  // Hidden here because neither Equiped nor CheckEquip touches the equip button.
  ShowButton(btnEquip, false);
  Equiped(id, btnBuy, objEquiped);
  CheckEquip();
  if (item) item->OpenInfo();
}
