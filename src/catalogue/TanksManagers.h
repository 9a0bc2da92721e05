#pragma once
#include <string>
#include <vector>

#include "catalogue/SelectedTankCharacteristics.h"
#include "catalogue/TankCharacteristics.h"
#include "catalogue/TankEntry.h"
#include "core/EventManager.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"

struct TankItem;

// The equipped-tank service: turns the stored "SelectedTank" into its battle template and
// its characteristics (start values plus every bought upgrade level).
class TanksManagers : public bv::Behaviour {
 public:
  static inline bv::Ref<TanksManagers> Instance;

  // Always the equipped tank; recomputed on the first frame and on every Equip event.
  SelectedTankCharacteristics tankCharacteristics;
  // Whichever tank GetCharacteristicksTank(id) was last asked about.
  TankCharacteristics GetTankCharacteristics;

  // The stored "SelectedTank"; 0 when absent.
  int GetEqipedTankId() const;
  // The equipped tank's battle template; an empty one when no catalogue tank matches.
  bv::Prefab GetEquipedTemplateTank() const;
  void GetCharacteristicksTank();
  // Returns the record itself, so a kept reference sees later computations.
  TankCharacteristics& GetCharacteristicksTank(int id);

  // The tank the battle builds its shell slots for: the one set last, or the equipped tank
  // while nothing has been set.
  static const TankEntry& TI();
  static void SetTI(int id, std::vector<int> shellIds, std::string name = "");
  // Any record with ID, ShellID and Name (a shop list entry, a catalogue tank).
  template <class Item>
  static void SetTI(const Item& item) {
    SetTI(item.ID, item.ShellID, item.Name);
  }
  // Back to "nothing set": TI describes the equipped tank again.
  static void ResetTI();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnEquip() { GetCharacteristicksTank(); }

  EventManager::Subscriptions subscriptions;
  static inline TankEntry ti;
  static inline bool tiSet = false;
};
