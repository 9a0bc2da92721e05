/*
 * Keeps the shell counts of the equipped tank in the persistent store and mirrors them in a bar of
 * slots. LoadShellInItems builds a slot for each stocked shell that fits the tank, and
 * ActivateShell selects one and starts the reload. Update runs the timer and clears the reload
 * flag when it is done. Fire takes one shell from the store, moves on to another type when the
 * selected one runs out, and raises the event when that fails. Queries read counts from the store
 * but damage and radius from the slots.
 */
#include "player/AmmunationController.h"

#include "catalogue/TankEntry.h"
#include "catalogue/TankManager.h"
#include "catalogue/TanksManagers.h"
#include "core/Data_LoaderController.h"
#include "core/EventManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "player/ItemShell.h"

BV_COMPONENT(AmmunationController);

namespace {
using Store = Data_LoaderController;

int EquippedTankId() {
  return TanksManagers::Instance ? TanksManagers::Instance->GetEqipedTankId() : 0;
}
}  // namespace

std::string AmmunationController::CountKey(int idShell, int idTank) {
  return "CountShellSelected_" + std::to_string(idShell) + "Tank_" + std::to_string(idTank);
}

void AmmunationController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("templateItemShell", templateItemShell);
  v("parrentShellItem", parrentShellItem);
}

void AmmunationController::Awake() { instance = this; }

void AmmunationController::Start() {
  instance = this;
  if (TanksManagers* tm = TanksManagers::Instance.Get()) {
    // A battle opened without the level map (a direct load) still needs the shop record to
    // describe the equipped tank; the map asks for exactly this before a battle.
    tm->GetCharacteristicksTank(tm->GetEqipedTankId());
    // Comes after the request above, because loading filters shells by the calibre in that record.
    LoadShellInItems(TanksManagers::TI());
    timeReloadShell = tm->GetTankCharacteristics.timeShellReload;
  } else {
    LoadShellInItems(TanksManagers::TI());
  }
}

int AmmunationController::GetCountShell(int idShell) const {
  std::string key = CountKey(idShell, EquippedTankId());
  // Asking for an unknown count also writes it as 0, so even this const query can change the
  // store.
  if (!Store::HasKey(key)) Store::SetInt(key, 0);
  return Store::GetInt(key);
}

int AmmunationController::CountShell() const { return GetCountShell(activeShell); }

bool AmmunationController::HasStock() const {
  for (const auto& slot : itemShell) {
    const ItemShell* item = slot ? slot->GetComponent<ItemShell>() : nullptr;
    if (item && GetCountShell(item->shellID) > 0) return true;
  }
  return false;
}

// Gives 0 when no slot holds the selected type, for example with an empty bar.
float AmmunationController::DamageShell() const {
  for (auto& slot : itemShell) {
    ItemShell* item = slot ? slot->GetComponent<ItemShell>() : nullptr;
    if (item && item->shellID == activeShell) return item->damageShell;
  }
  return 0;
}

float AmmunationController::ExplosionRadiusShell() const {
  for (auto& slot : itemShell) {
    ItemShell* item = slot ? slot->GetComponent<ItemShell>() : nullptr;
    if (item && item->shellID == activeShell) return item->explosionRadius;
  }
  return 0;
}

void AmmunationController::LoadShellInItems(const TankEntry& item) {
  // The old slot objects go first, so loading again replaces the bar instead of adding to it.
  for (auto& slot : itemShell)
    if (slot) bv::Destroy(slot.Get());
  itemShell.clear();
  const int caliber =
      TanksManagers::Instance ? TanksManagers::Instance->GetTankCharacteristics.caliber : 0;
  bv::Transform* parent = parrentShellItem ? parrentShellItem->transform() : nullptr;
  for (const ShellItem& shell : TankManager::Shell->ShellsList) {
    for (int id : item.ShellID) {
      // A shell must be listed for the tank and also match its calibre.
      if (id != shell.ID || shell.Caliber != caliber) continue;
      int count = GetCountShell(shell.ID);
      if (count <= 0) continue;
      bv::GameObject* slot = bv::Instantiate(templateItemShell, parent);
      if (!slot) continue;
      ItemShell* itemShellComp = slot->GetComponent<ItemShell>();
      if (!itemShellComp) itemShellComp = slot->AddComponent<ItemShell>();
      itemShellComp->Fill(shell, count);
      // The first stocked shell becomes the selection on the first load. Later loads keep the
      // current choice.
      if (firstLoad) {
        firstLoad = false;
        activeShell = shell.ID;
      }
      itemShell.push_back(slot);
    }
  }
  // The selection may be unchanged, so true forces the new slots to be marked. This also starts a
  // reload.
  ActivateShell(activeShell, true);
}

void AmmunationController::ActivateShell(int idShell, bool checkShell) {
  // Choosing the selected type again is ignored unless forced, so it does not restart the reload.
  // A type without stock is refused either way.
  if ((idShell == activeShell && !checkShell) || GetCountShell(idShell) <= 0) return;
  activeShell = idShell;
  timerS = 0;
  reload = true;
  for (auto& slot : itemShell) {
    ItemShell* item = slot ? slot->GetComponent<ItemShell>() : nullptr;
    if (item) item->CheckActivateShell(item->shellID == idShell, 1);
  }
}

void AmmunationController::Reload(float time) {
  for (auto& slot : itemShell) {
    ItemShell* item = slot ? slot->GetComponent<ItemShell>() : nullptr;
    if (item) item->CheckActivateShell(item->shellID == activeShell, time);
  }
}

void AmmunationController::Update() {
  if (!reload) return;
  timerS += bv::Time::deltaTime();
  // The flag clears on the first frame that reaches the limit. For 2 s and frames of 0.9 s, the
  // sums are 0.9, 1.8 and 2.7, so the third frame clears it.
  if (timeReloadShell <= timerS) {
    reload = false;
    timerS = 0;
  } else {
    Reload(timerS);
  }
}

// Does not look at the reload flag, so a caller that wants to respect it asks isReload first.
void AmmunationController::Fire() {
  int n = GetCountShell(activeShell);
  if (n < 1) return;
  const int tankId = EquippedTankId();
  Store::SetInt(CountKey(activeShell, tankId), n - 1);
  const int left = n - 1;
  for (auto& slot : itemShell) {
    ItemShell* item = slot ? slot->GetComponent<ItemShell>() : nullptr;
    if (!item || item->shellID != activeShell) continue;
    item->SetCount(left);
    if (left < 1) {
      // The selected type ran dry: the first other slot with stock takes over.
      for (auto& other : itemShell) {
        ItemShell* next = other ? other->GetComponent<ItemShell>() : nullptr;
        if (next && next->countShell >= 1) {
          ActivateShell(next->shellID, true);
          break;
        }
      }
      // Needed after a switch: activeShell now names another type, and going on could match its
      // slot and give it the spent count.
      break;
    }
    reload = true;
  }
  // Tests the type selected after a possible switch, so the event is raised when no replacement
  // took over.
  if (GetCountShell(activeShell) < 1) EventManager::OutAmm();
}

void AmmunationController::AddShellToRewardOrBuy(int count) {
  // Without a first slot there is no shell type to credit, and the call does nothing.
  if (itemShell.empty() || !itemShell.front()) return;
  ItemShell* first = itemShell.front()->GetComponent<ItemShell>();
  if (!first) return;
  const int firstId = first->shellID;
  const int stored = count + GetCountShell(activeShell);
  Store::SetInt(CountKey(firstId, EquippedTankId()), stored);
  activeShell = firstId;
  for (auto& slot : itemShell) {
    ItemShell* item = slot ? slot->GetComponent<ItemShell>() : nullptr;
    if (!item || item->shellID != firstId) continue;
    item->SetLabel(stored);
    if (stored >= 1) reload = true;
  }
}
