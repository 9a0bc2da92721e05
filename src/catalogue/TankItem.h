#pragma once
#include <string>
#include <vector>

#include "catalogue/StartCharacteristics.h"
#include "catalogue/UpgradeAccuracy.h"
#include "catalogue/UpgradeAmmunitionQuantity.h"
#include "catalogue/UpgradeArmor.h"
#include "catalogue/UpgradeArtilleryCall.h"
#include "catalogue/UpgradeArtilleryWarningRange.h"
#include "catalogue/UpgradeAttack.h"
#include "catalogue/UpgradeCaliber.h"
#include "catalogue/UpgradeMachineGun.h"
#include "catalogue/UpgradePowerEngine.h"
#include "catalogue/UpgradeTimeShellReload.h"
#include "platform/engine/Prefab.h"

// One tank of the catalogue. Every upgrade list is a ladder: element 0 is the first level,
// and a level's place in its list is its upgrade index in the save keys.
struct TankItem {
  std::string Name;
  int ID = 0;  // 1-based place in TanksList; every save key of the tank uses it
  std::string BallID;
  std::vector<int> ShellID;  // shell types this tank can carry (if the caliber fits too)
  std::string Description;
  int Price = 0;
  std::string Logo;       // picture name
  bv::Prefab Template;    // the battle tank copied into a battle scene
  bool isBought = false;  // owned from the first start; at run time it mirrors ownership
  bool isPublished = false;
  ::StartCharacteristics StartCharacteristics;
  std::vector<UpgradeAttack> UpgradesAttack;
  std::vector<UpgradeArmor> UpgradesArmor;
  std::vector<UpgradePowerEngine> UpgradesPowerEngine;
  std::vector<UpgradeAccuracy> UpgradesAccuracy;
  std::vector<UpgradeArtilleryWarningRange> UpgradesArtilleryWarningRange;
  std::vector<UpgradeMachineGun> UpgradesMachineGun;
  std::vector<UpgradeAmmunitionQuantity> UpgradesAmmunitionQuantity;
  std::vector<UpgradeCaliber> UpgradesCaliber;
  std::vector<UpgradeArtilleryCall> UpgradesArtilleryCall;
  std::vector<UpgradeTimeShellReload> UpgradesTimeShellReload;
};
