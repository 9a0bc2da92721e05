/*
 * Turns the saved tank choice and the bought upgrade flags into a battle template and final
 * characteristics. Compute starts from a catalogue tank's base values and walks its ten upgrade
 * ladders, asking the save about each level; Write then copies the result into one of two records.
 * The equipped tank's record is refreshed in Start and by OnEquip, the other one on request.
 * Separately, TI serves one static entry that follows the stored choice until SetTI pins it.
 */
#include "catalogue/TanksManagers.h"

#include <cstdint>

#include "catalogue/StartCharacteristics.h"
#include "catalogue/TankItem.h"
#include "catalogue/TankManager.h"
#include "catalogue/UpgradeKeys.h"
#include "core/Data_LoaderController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"

BV_COMPONENT(TanksManagers);

namespace {

// Sums wrap instead of overflowing, whatever a catalogue holds.
int Add(int a, int b) {
  // 2147483647 plus 1 comes out as -2147483648, where plain int addition would be undefined
  // behaviour.
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Calls f for every bought level, in ladder order; a gap does not stop the walk.
template <class Level, class F>
void ForBought(const std::vector<Level>& ladder, const char* c, int tankId, F f) {
  for (size_t i = 0; i < ladder.size(); ++i) {
    if (Data_LoaderController::GetInt(UpgradeKeys::Bought(c, tankId, static_cast<int>(i))) == 1) {
      f(ladder[i]);
    }
  }
}

StartCharacteristics Compute(const TankItem& tank) {
  // Works on a copy, so the catalogue's start values stay untouched and a repeated call adds
  // nothing twice. Attack 50 with levels of +5, +10 and +20, of which the first and third are
  // bought, gives 75.
  StartCharacteristics r = tank.StartCharacteristics;
  const int id = tank.ID;
  ForBought(tank.UpgradesAttack, "Attack", id,
            [&](auto& l) { r.attack = Add(r.attack, l.attack); });
  ForBought(tank.UpgradesArmor, "Armor", id, [&](auto& l) { r.armor = Add(r.armor, l.armor); });
  ForBought(tank.UpgradesPowerEngine, "PowerEngine", id,
            [&](auto& l) { r.power = Add(r.power, l.power); });
  ForBought(tank.UpgradesAccuracy, "Accuracy", id,
            [&](auto& l) { r.accuracy = Add(r.accuracy, l.accuracy); });
  ForBought(tank.UpgradesArtilleryWarningRange, "ArtilleryWarningRange", id, [&](auto& l) {
    r.artilleryWarningRange = Add(r.artilleryWarningRange, l.artilleryWarningRange);
  });
  ForBought(tank.UpgradesMachineGun, "MachineGun", id,
            [&](auto& l) { r.machineGun = Add(r.machineGun, l.machineGun); });
  ForBought(tank.UpgradesAmmunitionQuantity, "AmmunitionQuantity", id, [&](auto& l) {
    r.ammunitionQuantity = Add(r.ammunitionQuantity, l.ammunitionQuantity);
  });
  // Caliber and reload time: the last bought level replaces the start value.
  ForBought(tank.UpgradesCaliber, "Caliber", id, [&](auto& l) { r.caliber = l.caliber; });
  ForBought(tank.UpgradesArtilleryCall, "ArtilleryCall", id,
            [&](auto& l) { r.artilleryCall += static_cast<float>(l.artilleryCall); });
  // Ladder order decides, not size: with levels 0 and 2 bought, level 2's time stands even if it
  // is the longer one.
  ForBought(tank.UpgradesTimeShellReload, "TimeShellReload", id,
            [&](auto& l) { r.timeShellReload = l.timeReload; });
  return r;
}

// A template, so that both record types can be filled. A characteristic added to Compute must be
// copied here too, or it never reaches the records.
template <class Record>
void Write(Record& out, const StartCharacteristics& c) {
  out.attack = c.attack;
  out.armor = c.armor;
  out.power = c.power;
  out.accuracy = c.accuracy;
  out.artilleryWarningRange = c.artilleryWarningRange;
  out.machineGun = c.machineGun;
  out.ammunitionQuantity = c.ammunitionQuantity;
  out.caliber = c.caliber;
  out.artilleryCall = c.artilleryCall;
  out.timeShellReload = c.timeShellReload;
}

// Every tank with that ID (one in a valid catalogue); the record keeps its values when none.
template <class Record>
void ComputeInto(Record& out, int tankId) {
  for (const TankItem& tank : TankManager::Tank->TanksList) {
    // Should an ID occur twice, the last such tank stays in the record, while TanksDb::Find
    // returns the first.
    if (tank.ID == tankId) Write(out, Compute(tank));
  }
}

int StoredTankId() { return Data_LoaderController::GetInt("SelectedTank"); }

}  // namespace

int TanksManagers::GetEqipedTankId() const { return StoredTankId(); }

bv::Prefab TanksManagers::GetEquipedTemplateTank() const {
  const TankItem* tank = TankManager::Tank->Find(GetEqipedTankId());
  return tank ? tank->Template : bv::Prefab();
}

void TanksManagers::GetCharacteristicksTank() {
  ComputeInto(tankCharacteristics, GetEqipedTankId());
}

// An unknown id leaves the record alone, so the caller gets the figures of the tank asked for
// before.
TankCharacteristics& TanksManagers::GetCharacteristicksTank(int id) {
  ComputeInto(GetTankCharacteristics, id);
  return GetTankCharacteristics;
}

const TankEntry& TanksManagers::TI() {
  if (!tiSet) {
    // Follows the equipped tank until someone picks one.
    const int id = StoredTankId();
    const TankItem* tank = TankManager::Tank->Find(id);
    // tiSet stays false here, so the entry is rebuilt on each call and follows a changed
    // selection. An id without a catalogue tank is kept, with an empty name and no shells.
    ti = tank ? TankEntry{tank->ID, tank->Name, tank->ShellID} : TankEntry{id, "", {}};
  }
  return ti;
}

void TanksManagers::SetTI(int id, std::vector<int> shellIds, std::string name) {
  ti = TankEntry{id, std::move(name), std::move(shellIds)};
  tiSet = true;
}

void TanksManagers::ResetTI() {
  ti = TankEntry{};
  tiSet = false;
}

void TanksManagers::Start() {
  if (Instance && Instance.Get() != this) {
    bv::Destroy(gameObject());
    return;
  }
  Instance = this;
  // TankManager loads the catalogue in Awake; computing here, on the first frame, lets that happen
  // first.
  GetCharacteristicksTank();
}

void TanksManagers::OnEnable() {
  // OnEquip reads the stored "SelectedTank" again, so the new choice must be saved before Equip is
  // raised.
  subscriptions.Subscribe(EventManager::Equip,
                          EventManager::EquipAction::Bind<&TanksManagers::OnEquip>(this));
}

void TanksManagers::OnDisable() { subscriptions.UnsubscribeAll(); }
