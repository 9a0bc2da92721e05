/*
 * Runs the upgrade screen for one tank at a time. Both UpdateTankInfo overloads lead to Refresh,
 * which shows the panel, fills the rows, connects the buy buttons and rebuilds the stars. A button
 * press goes through its Buy method to the shared Buy, which takes the money, writes the purchase
 * to the save store and calls Refresh again. Rows are not patched one by one: what they show is
 * read back through UpgradeLadder, so the store has to be written before the refresh.
 */
#include "garage/UpdateManager.h"

#include "catalogue/TankItem.h"
#include "catalogue/TankManager.h"
#include "core/Data_LoaderController.h"
#include "core/MoneyManager.h"
#include "garage/InfoTank.h"
#include "garage/TanksItem.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

BV_COMPONENT(UpdateManager);
BV_METHOD(UpdateManager, BuyAttack);
BV_METHOD(UpdateManager, BuyArmor);
BV_METHOD(UpdateManager, BuyAccuracy);
BV_METHOD(UpdateManager, BuyAmmunitionQuantity);
BV_METHOD(UpdateManager, BuyArtilleryWarningRange);
BV_METHOD(UpdateManager, BuyCaliber);
BV_METHOD(UpdateManager, BuyMachineGun);
BV_METHOD(UpdateManager, BuyPowerEngine);
BV_METHOD(UpdateManager, BuyReloadTime);
BV_METHOD(UpdateManager, BuyArtilleryCall);
BV_METHOD(UpdateManager, ClosePanel);

using Kind = UpgradeLadder::Kind;

// The order is fixed by the Buy methods at the end of the file, which pick their row by index:
// kRows[3] must stay AmmunitionQuantity for BuyAmmunitionQuantity to charge for the right ladder.
// A row moved here has to be moved there too.
const UpdateManager::RowSlot UpdateManager::kRows[9] = {
    {Kind::Attack, &UpdateManager::Attack, &UpdateManager::SelectedAttackUpgrade,
     &UpdateManager::BuyAttack},
    {Kind::Armor, &UpdateManager::Armor, &UpdateManager::SelectedArmorUpgrade,
     &UpdateManager::BuyArmor},
    {Kind::Accuracy, &UpdateManager::Accuracy, &UpdateManager::SelectedAccuracyUpgrade,
     &UpdateManager::BuyAccuracy},
    {Kind::AmmunitionQuantity, &UpdateManager::AmmunitionQuantity,
     &UpdateManager::SelectedAmmunitionQuantityUpgrade, &UpdateManager::BuyAmmunitionQuantity},
    {Kind::ArtilleryWarningRange, &UpdateManager::ArtilleryWarningRange,
     &UpdateManager::SelectedArtilleryWarningRangeUpgrade,
     &UpdateManager::BuyArtilleryWarningRange},
    {Kind::Caliber, &UpdateManager::Caliber, &UpdateManager::SelectedCaliberUpgrade,
     &UpdateManager::BuyCaliber},
    {Kind::MachineGun, &UpdateManager::MachineGun, &UpdateManager::SelectedMachineGunUpgrade,
     &UpdateManager::BuyMachineGun},
    {Kind::PowerEngine, &UpdateManager::PowerEngine, &UpdateManager::SelectedPowerEngineUpgrade,
     &UpdateManager::BuyPowerEngine},
    {Kind::TimeShellReload, &UpdateManager::TimeShellReload,
     &UpdateManager::SelectedTimeReloadUpgrade, &UpdateManager::BuyReloadTime},
};

// Kept apart from kRows, so the loops that fill rows, stars and buttons pass over it;
// BuyArtilleryCall hands it straight to Buy.
const UpdateManager::RowSlot UpdateManager::kArtilleryCallRow = {
    Kind::ArtilleryCall, &UpdateManager::ArtilleryCall,
    &UpdateManager::SelectedArtilleryCallUpgrade, &UpdateManager::BuyArtilleryCall};

namespace {

const bv::Color kStarLit{1, 1, 1, 1};

// Gives nullptr when the row has no Price text or the text has no parent, and ShowPriceTag then
// does nothing.
bv::GameObject* PriceTag(const UpdateRow& row) {
  if (!row.Price) return nullptr;
  bv::Transform* parent = row.Price->transform()->parent();
  return parent ? parent->gameObject() : nullptr;
}

void ShowPriceTag(const UpdateRow& row, bool on) {
  if (bv::GameObject* tag = PriceTag(row)) tag->SetActive(on);
}

}  // namespace

void UpdateManager::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("panel", panel);
  v("Attack", Attack);
  v("Armor", Armor);
  v("PowerEngine", PowerEngine);
  v("Accuracy", Accuracy);
  v("ArtilleryWarningRange", ArtilleryWarningRange);
  v("MachineGun", MachineGun);
  v("AmmunitionQuantity", AmmunitionQuantity);
  v("Caliber", Caliber);
  v("ArtilleryCall", ArtilleryCall);
  v("TimeShellReload", TimeShellReload);
  v("starLevelUpgrade", starLevelUpgrade);
  v("imagePanelUpdateBacground", imagePanelUpdateBacground);
}

void UpdateManager::Awake() {
  // The tank shop may open the screen before this screen's first frame.
  if (!Instance) Instance = this;
}

void UpdateManager::Start() {
  // Awake leaves an existing Instance in place, so a second screen finds another object here and
  // removes its own GameObject.
  if (Instance && Instance.Get() != this) {
    bv::Destroy(gameObject());
    return;
  }
  Instance = this;
}

void UpdateManager::OnEnable() {
  // Whether a level can be paid for is worked out only in RefreshButtons, so the buttons are set
  // again each time the Buy event is raised.
  subscriptions.Subscribe(EventManager::Buy,
                          EventManager::BuyAction::Bind<&UpdateManager::RefreshButtons>(this));
}

void UpdateManager::OnDisable() {
  // The subscription is bound to this object and is dropped while the object is disabled; OnEnable
  // makes it anew.
  subscriptions.UnsubscribeAll();
  // Closing the garage closes the screen: it opens again only from a tank's upgrade button.
  ClosePanel();
}

void UpdateManager::Update() {
  // Another garage tab took over: the screen belongs to the tank tab and goes with it.
  if (panel && panel->activeSelf() && InfoTank::Instance && InfoTank::Instance->PanelShopTanks &&
      !InfoTank::Instance->PanelShopTanks->activeInHierarchy())
    ClosePanel();
}

void UpdateManager::OnDestroy() {
  // Only the registered screen clears Instance, so destroying a duplicate leaves the live one
  // reachable.
  if (Instance.Get() == this) Instance = nullptr;
}

const TankItem* UpdateManager::Tank() const {
  // The tank is looked up by ID at each use and no pointer to it is kept between calls. ID 0 means
  // no tank has been opened, and callers must handle nullptr.
  return tankId == 0 ? nullptr : TankManager::Tank->Find(tankId);
}

void UpdateManager::UpdateTankInfo(TanksItem* ti) {
  if (!ti) return;
  tanksItem = ti;
  Refresh(ti->ID);
}

void UpdateManager::UpdateTankInfo(int id) {
  // Dropping the old entry keeps purchases for this tank from updating the info panel with the
  // previous one.
  tanksItem = nullptr;
  Refresh(id);
}

void UpdateManager::Refresh(int id) {
  tankId = id;
  const TankItem* tank = Tank();
  if (!tank) {
    // An unknown ID ends here, before the panel and rows are touched.
    BV_LOG(Warning, "garage", "upgrade screen: no catalogue tank " << id);
    return;
  }
  if (panel) {
    panel->SetActive(true);
    if (bv::Transform* parent = panel->transform()->parent()) {
      // The backdrop is an image on the panel's parent. Only the image is switched, here and in
      // ClosePanel, so the parent's other children are not hidden with it.
      if (auto* image = parent->gameObject()->GetComponent<bv::UiImage>()) image->SetEnabled(true);
    }
  }
  // FillRow only ever hides a tag, for a finished ladder. All tags are shown first so that one
  // hidden for the last tank comes back for this one.
  for (const RowSlot& slot : kRows) ShowPriceTag(this->*slot.row, true);
  ShowPriceTag(ArtilleryCall, true);

  for (const RowSlot& slot : kRows) FillRow(*tank, slot);

  bv::Ref<UpdateManager> self = this;
  for (const RowSlot& slot : kRows) {
    UpdateRow& row = this->*slot.row;
    if (!row.BtnByuUpdate) continue;
    // Refresh runs again after each purchase. Without this the listeners would pile up, and one
    // press would buy several levels.
    row.BtnByuUpdate->onClick.RemoveAllListeners();
    auto buy = slot.buy;
    row.BtnByuUpdate->onClick.AddListener([self, buy] {
      if (!self) return;
      (self.Get()->*buy)();
      // The info panel shows the new values at once.
      if (self && self->tanksItem && InfoTank::Instance)
        InfoTank::Instance->UpdateInfo(self->tanksItem.Get());
    });
  }
  RefreshButtons();
  StarLevelUpdate();
  // This comes after the panel is shown because OpenInfo may change it: an owned tank is equipped
  // if it was not yet, while for one not owned OpenInfo hides the upgrade panel again.
  if (tanksItem) tanksItem->OpenInfo();
  EventManager::EquipTank();
}

void UpdateManager::ClosePanel() {
  if (!panel) return;
  panel->SetActive(false);
  if (bv::Transform* parent = panel->transform()->parent()) {
    if (auto* image = parent->gameObject()->GetComponent<bv::UiImage>()) image->SetEnabled(false);
  }
}

void UpdateManager::FillRow(const TankItem& tank, const RowSlot& slot) {
  UpdateRow& row = this->*slot.row;
  const UpgradeLadder ladder(tank, slot.kind);
  const auto& levels = ladder.levels();
  const int64_t next = ladder.NextLevel();
  const int64_t size = static_cast<int64_t>(levels.size());
  // Held at the ladder's length: with 5 levels, a next level of 2 stays 2, and 5 or more gives 5.
  this->*slot.selected = static_cast<int>(next < size ? next : size);
  if (row.Description) {
    // The alignment is saved on the first fill only, before the centred maximum text can overwrite
    // it. A later save could store the centred value as the layout's own.
    if (!row.alignmentKept) {
      row.authoredAlignment = row.Description->alignment;
      row.alignmentKept = true;
    }
    row.Description->alignment = row.authoredAlignment;
  }
  if (next < size) {
    const UpgradeLadder::Level& l = levels[static_cast<size_t>(next)];
    if (row.Price) row.Price->text = std::to_string(l.price);
    if (row.Description) {
      // The first machine gun level shows its description alone. Any other level adds its gain on
      // a second line, so an amount of 10 appears as +10.
      const bool bare = slot.kind == Kind::MachineGun && next == 0;
      row.Description->text =
          bare ? l.description : l.description + "\n<size=20>+" + l.amount + "</size>";
    }
  } else {
    ShowPriceTag(row, false);
    if (row.Description) {
      row.Description->text = kMaximum;
      row.Description->alignment = bv::TextAnchor::MiddleCenter;
    }
  }
}

void UpdateManager::StarLevelUpdate() {
  const TankItem* tank = Tank();
  // Old stars go before the tank is checked, so a missing tank or prefab leaves the rows empty and
  // not showing another tank's stars.
  for (const RowSlot& slot : kRows) {
    UpdateRow& row = this->*slot.row;
    for (auto& star : row.Level) {
      if (!star) continue;
      // Gone from the layout now, destroyed at the end of the frame.
      star->SetActive(false);
      bv::Destroy(star.Get());
    }
    row.Level.clear();
  }
  if (!tank || !starLevelUpgrade) return;
  for (const RowSlot& slot : kRows) {
    UpdateRow& row = this->*slot.row;
    if (!row.parentStarLevelUpgrade) continue;
    const UpgradeLadder ladder(*tank, slot.kind);
    for (size_t i = 0; i < ladder.levels().size(); ++i) {
      bv::GameObject* star =
          bv::Instantiate(starLevelUpgrade, row.parentStarLevelUpgrade->transform());
      if (!star) return;
      row.Level.push_back(star);
      // Each star asks about its own level and does not rely on a count: with levels 0 and 2
      // bought, the first and third light up. The others keep the prefab's colour.
      if (ladder.IsBought(i)) {
        if (auto* g = star->GetComponentInChildren<bv::Graphic>(true)) g->color = kStarLit;
      }
    }
  }
}

void UpdateManager::RefreshButtons() {
  const TankItem* tank = Tank();
  // Without a MoneyManager the balance counts as 0, so a level with a price above 0 cannot be
  // pressed.
  const int money = MoneyManager::Instance ? MoneyManager::Instance->GetMoney() : 0;
  for (const RowSlot& slot : kRows) {
    UpdateRow& row = this->*slot.row;
    if (!row.BtnByuUpdate) continue;
    std::optional<UpgradeLadder::Purchase> next;
    // Next is also what Buy asks, so the price tested here is the price a press would pay.
    if (tank) next = UpgradeLadder(*tank, slot.kind).Next();
    row.BtnByuUpdate->interactable = next && money >= next->price;
  }
}

void UpdateManager::Buy(const RowSlot& slot) {
  const TankItem* tank = Tank();
  if (!tank || !MoneyManager::Instance) return;
  const UpgradeLadder ladder(*tank, slot.kind);
  // Which level this press buys is settled before any money moves: nothing to grant, nothing
  // paid.
  const std::optional<UpgradeLadder::Purchase> next = ladder.Next();
  if (!next) return;
  // The balance is checked again here, so the purchase does not depend on how recently the button
  // was refreshed. A balance equal to the price is enough.
  if (MoneyManager::Instance->GetMoney() < next->price) return;
  // The price is passed negated, as a change to the balance: a level costing 300 passes -300.
  MoneyManager::Instance->SetMoney(-next->price);
  EventManager::Purchase();
  // Two records are kept. The level's own flag lights its star and makes Next skip it; the
  // last-bought number moves the row's text on. Granting level 2 sets its flag to 1 and stores 2,
  // so the row then shows level 3.
  Data_LoaderController::SetInt(ladder.BoughtKey(next->grant), 1);
  Data_LoaderController::SetInt(ladder.LastBoughtKey(), static_cast<int>(next->grant));
  Refresh(tankId);
}

// Each of these is a button's entry point and only selects a row; the checks and the payment are
// in Buy.
void UpdateManager::BuyAttack() { Buy(kRows[0]); }
void UpdateManager::BuyArmor() { Buy(kRows[1]); }
void UpdateManager::BuyAccuracy() { Buy(kRows[2]); }
void UpdateManager::BuyAmmunitionQuantity() { Buy(kRows[3]); }
void UpdateManager::BuyArtilleryWarningRange() { Buy(kRows[4]); }
void UpdateManager::BuyCaliber() { Buy(kRows[5]); }
void UpdateManager::BuyMachineGun() { Buy(kRows[6]); }
void UpdateManager::BuyPowerEngine() { Buy(kRows[7]); }
void UpdateManager::BuyReloadTime() { Buy(kRows[8]); }
void UpdateManager::BuyArtilleryCall() { Buy(kArtilleryCallRow); }
