/*
 * Lists the shells one tank can carry, adds up what the chosen ones cost and sells them in a
 * single purchase. OpenShopShell builds the entries. Whenever an entry's count changes it calls
 * CheckShellCount, which tells all entries how much capacity is left and updates the total and the
 * buy button. BuyShell takes the money once and has each entry store its own counts. The list
 * belongs to tankId, where 0 means no tank, and Update rebuilds it when another tank is equipped.
 */
#include "garage/ShopShellManager.h"

#include <cstdint>

#include "catalogue/ShellDB.h"
#include "catalogue/ShellItem.h"
#include "catalogue/TankItem.h"
#include "catalogue/TankManager.h"
#include "catalogue/TanksManagers.h"
#include "core/MoneyManager.h"
#include "garage/FirstFreeShell.h"
#include "garage/GarageText.h"
#include "garage/ShellsItem.h"
#include "garage/TanksItem.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

BV_COMPONENT(ShopShellManager);
BV_METHOD(ShopShellManager, BuyShell);

namespace {
void SetText(const bv::Ref<bv::Text>& t, const std::string& s) {
  if (t) t->text = s;
}

// Summed in 64 bits, since each total can be as large as an int and two such totals would overflow
// one.
int64_t TotalCost(const std::vector<ShellsItem*>& entries) {
  int64_t sum = 0;
  for (const ShellsItem* e : entries) sum += e->total;
  return sum;
}
}  // namespace

void ShopShellManager::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("parrentShellItem", parrentShellItem);
  v("templateShellItem", templateShellItem);
  v("TottalPriceShell", TottalPriceShell);
  v("panelShopShell", panelShopShell);
  v("BtnBuyShell", BtnBuyShell);
}

void ShopShellManager::Awake() {
  if (Instance && Instance.Get() != this) {
    bv::Destroy(gameObject());
    return;
  }
  Instance = this;
}

void ShopShellManager::OnEnable() {
  // What is affordable can change through a purchase made elsewhere, so the button is checked
  // again on that event.
  subscriptions.Subscribe(EventManager::Buy,
                          EventManager::BuyAction::Bind<&ShopShellManager::RefreshBuyButton>(this));
}

void ShopShellManager::OnDisable() { subscriptions.UnsubscribeAll(); }

void ShopShellManager::Update() {
  // Opened straight on its tab (the level map's shell warning) or after the equipped tank
  // changed: the entries follow the equipped tank.
  TanksManagers* tanks = TanksManagers::Instance.Get();
  // Nothing is rebuilt while the panel is hidden; the first update with it visible catches up.
  if (!tanks || !panelShopShell || !panelShopShell->activeInHierarchy()) return;
  const int equipped = tanks->GetEqipedTankId();
  if (equipped == tankId) return;
  // An equipped id missing from the catalogue leaves the list as it is, and the lookup is tried
  // again next frame.
  if (const TankItem* tank = TankManager::Tank->Find(equipped))
    OpenShopShell(tank->ID, tank->ShellID);
}

void ShopShellManager::OnDestroy() {
  // A duplicate destroyed in Awake also comes through here and must not clear the Instance of the
  // one that stays.
  if (Instance.Get() == this) Instance = nullptr;
}

// Entries that are gone or carry no ShellsItem are left out, so callers can use the pointers
// without a null check.
std::vector<ShellsItem*> ShopShellManager::Entries() const {
  std::vector<ShellsItem*> out;
  for (const auto& go : itemShell) {
    if (!go) continue;
    if (auto* e = go->GetComponent<ShellsItem>()) out.push_back(e);
  }
  return out;
}

void ShopShellManager::OpenShopShell(TanksItem* item) {
  if (item) OpenShopShell(item->ID, item->ShellID);
}

void ShopShellManager::OpenShopShell(int id, const std::vector<int>& shellIds) {
  for (auto& go : itemShell) {
    if (!go) continue;
    go->SetActive(false);
    bv::Destroy(go.Get());
  }
  itemShell.clear();
  tottalShellCost = 0;
  SetText(TottalPriceShell, "0");
  // Stays 0 if the next check fails; BuyShell and RefreshBuyButton both refuse tank 0.
  tankId = 0;
  TanksManagers* tanks = TanksManagers::Instance.Get();
  if (!tanks) return;
  // The manager reuses this record for other tanks, so the two values needed later are copied out
  // at once.
  const TankCharacteristics& c = tanks->GetCharacteristicksTank(id);
  tankId = id;
  ammunitionQuantity = c.ammunitionQuantity;
  caliber = c.caliber;
  if (!parrentShellItem || !templateShellItem) return;
  // Shells are the outer loop, so entries follow the shell catalogue's order and not that of
  // shellIds.
  for (const ShellItem& shell : TankManager::Shell->ShellsList) {
    for (int listed : shellIds) {
      // A listed shell must also fit the gun: with a caliber of 100, one of 75 is skipped.
      if (listed != shell.ID || shell.Caliber != caliber) continue;
      bv::GameObject* go = bv::Instantiate(templateShellItem, parrentShellItem->transform());
      if (!go) return;
      auto* entry = go->GetComponent<ShellsItem>();
      if (!entry) {
        BV_LOG(Error, "garage",
               templateShellItem.name() << ": the entry template has no ShellsItem");
        bv::Destroy(go);
        return;
      }
      SetText(entry->Name, shell.Name);
      SetText(entry->Damage, "Damage: " + GarageText::Float(shell.Damage));
      SetText(entry->ExplosionRadius,
              "Explosion Radius: " + GarageText::Float(shell.ExplosionRadius));
      entry->price = shell.price;
      // The entry's Start reads the stored counts under this id, so the id has to be set, and the
      // free stock granted, before Start runs.
      entry->idShell = shell.ID;
      if (entry->iconShell) entry->iconShell->sprite = shell.iconShell;
      // The slider spans the tank's whole capacity; the entry itself cuts its value down to what
      // the others leave free.
      if (entry->Slider) entry->Slider->SetMaxValue(static_cast<float>(ammunitionQuantity));
      FirstFreeShell(shell.ID);
      itemShell.push_back(go);
    }
  }
  RefreshBuyButton();
}

// Inside this class the plain name means this method, so the call below needs the leading :: to
// reach the class of the same name.
void ShopShellManager::FirstFreeShell(int idShell) {
  TanksManagers* tanks = TanksManagers::Instance.Get();
  // The stock is for the equipped tank; a list built for a tank about to be equipped is
  // built again once it is.
  if (!tanks || tankId == 0 || tanks->GetEqipedTankId() != tankId) return;
  ::FirstFreeShell::Grant(*tanks, idShell, ammunitionQuantity);
}

// The sliders are summed first, so every entry gets the same remainder. With a capacity of 40 and
// sliders at 10 and 5, each is told 25 are free, and the first may go up to 35.
// LeftToCompleteShell does not call back here, so this cannot loop.
void ShopShellManager::CheckShellCount() {
  const std::vector<ShellsItem*> entries = Entries();
  tottalShellCost = static_cast<float>(TotalCost(entries));
  float allCountShell = 0;
  for (const ShellsItem* e : entries) allCountShell += e->SliderValue();
  for (ShellsItem* e : entries) e->LeftToCompleteShell(allCountShell);
  SetText(TottalPriceShell, GarageText::Float(tottalShellCost));
  RefreshBuyButton();
}

void ShopShellManager::RefreshBuyButton() {
  if (!BtnBuyShell) return;
  // Without a wallet the balance counts as 0, which still allows a choice that costs nothing.
  const int money = MoneyManager::Instance ? MoneyManager::Instance->GetMoney() : 0;
  BtnBuyShell->interactable = tankId != 0 && TotalCost(Entries()) <= money;
}

void ShopShellManager::BuyShell() {
  if (tankId == 0 || !MoneyManager::Instance) return;
  const std::vector<ShellsItem*> entries = Entries();
  const int64_t cost = TotalCost(entries);
  // The wallet itself, not a balance read some time ago.
  if (cost > MoneyManager::Instance->GetMoney()) return;
  // SetMoney takes a change, not a new balance. The cast loses nothing, as the cost was just found
  // to be within the balance.
  MoneyManager::Instance->SetMoney(-static_cast<int>(cost));
  EventManager::Purchase();
  // Each entry saves its count and depot and works itself out again. Its choice then equals what
  // is stored, so its total drops to 0.
  for (ShellsItem* e : entries) e->BuyShell();
}
