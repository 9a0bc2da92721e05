#pragma once
#include <memory>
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
#include "platform/engine/Behaviour.h"

struct TanksDb;

namespace bv {
class Button;
class Text;
class UiImage;
}  // namespace bv

// One tank of the shop's list. The shop fills it from the catalogue; the upgrade lists
// are the catalogue's own (the working copy outlives the garage).
class TanksItem : public bv::Behaviour {
 public:
  std::string Name;
  std::string Description;
  int Price = 0;
  std::string Logo;
  bv::Ref<bv::Button> Buy;
  bv::Ref<bv::Button> Equip;
  bv::Ref<bv::GameObject> Equiped;
  bv::Ref<bv::Text> NameTank;
  bv::Ref<bv::Text> DescriptionTank;
  bv::Ref<bv::Text> PriceTank;
  bv::Ref<bv::UiImage> LogoTank;
  int ID = 0;
  std::vector<int> ShellID;
  ::StartCharacteristics StartCharacteristics;
  const std::vector<UpgradeAttack>* UpgradesAttack = nullptr;
  const std::vector<UpgradeArmor>* UpgradesArmor = nullptr;
  const std::vector<UpgradePowerEngine>* UpgradesPowerEngine = nullptr;
  const std::vector<UpgradeAccuracy>* UpgradesAccuracy = nullptr;
  const std::vector<UpgradeArtilleryWarningRange>* UpgradesArtilleryWarningRange = nullptr;
  const std::vector<UpgradeMachineGun>* UpgradesMachineGun = nullptr;
  const std::vector<UpgradeAmmunitionQuantity>* UpgradesAmmunitionQuantity = nullptr;
  const std::vector<UpgradeCaliber>* UpgradesCaliber = nullptr;
  const std::vector<UpgradeArtilleryCall>* UpgradesArtilleryCall = nullptr;
  const std::vector<UpgradeTimeShellReload>* UpgradesReloadTime = nullptr;
  // Keeps the catalogue copy the lists above belong to alive.
  std::shared_ptr<const TanksDb> catalogue;

  // Shows this tank in the info panel; an owned tank is equipped at once.
  void OpenInfo();
  // The upgrade screen for this tank.
  void OpenUpdate();

  bool IsOwned() const;
  bool IsEquipped() const;
  // The price tag: the parent of PriceTank.
  bv::GameObject* PriceTag() const;

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;
};
