#pragma once
#include <string>

// Save keys of bought upgrade levels. `c` and `s` are a characteristic's key parts (Attack,
// PowerEngine, TimeShellReload…; the last-bought key says TimeReload for the reload time).
class UpgradeKeys {
 public:
  UpgradeKeys() = delete;

  // "TankAttackUpgrade_idTank3_idAttack0_Bought": level 0 of tank 3's attack ladder.
  static std::string Bought(const std::string& c, int tankId, int index);
  // "SelectedAttackUpgrade3": the index of the last level bought on the upgrade screen.
  static std::string LastBought(const std::string& s, int tankId);
};
