#pragma once
#include "core/EventManager.h"
#include "garage/UpdateRow.h"
#include "garage/UpgradeLadder.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"

struct TankItem;
class TanksItem;

namespace bv {
class UiImage;
}

// The upgrade screen: per characteristic of the tank being upgraded, the next level's price
// and description, a star per level (bought ones lit) and a buy button. Purchases go into
// the save store, where the equipped-tank service reads them.
class UpdateManager : public bv::Behaviour {
 public:
  static inline bv::Ref<UpdateManager> Instance;

  static constexpr const char* kMaximum = "<size=20>Maximum</size>";

  bv::Ref<bv::GameObject> panel;
  UpdateAttack Attack;
  UpdateArmor Armor;
  UpdatePowerEngine PowerEngine;
  UpdateAccuracy Accuracy;
  UpdateArtilleryWarningRange ArtilleryWarningRange;
  UpdateMachineGun MachineGun;
  UpdateAmmunitionQuantity AmmunitionQuantity;
  UpdateCaliber Caliber;
  UpdateArtilleryCall ArtilleryCall;
  UpdateTimeShellReload TimeShellReload;
  bv::Prefab starLevelUpgrade;
  bv::Ref<bv::UiImage> imagePanelUpdateBacground;

  // The tank being upgraded: its list entry when opened from the shop, and its ID (0 until
  // a tank is opened).
  bv::Ref<TanksItem> tanksItem;
  int tankId = 0;

  // Per characteristic, the next level to buy (the ladder's length once all are bought).
  int SelectedAttackUpgrade = 0;
  int SelectedArmorUpgrade = 0;
  int SelectedAccuracyUpgrade = 0;
  int SelectedAmmunitionQuantityUpgrade = 0;
  int SelectedArtilleryCallUpgrade = 0;
  int SelectedArtilleryWarningRangeUpgrade = 0;
  int SelectedCaliberUpgrade = 0;
  int SelectedMachineGunUpgrade = 0;
  int SelectedPowerEngineUpgrade = 0;
  int SelectedTimeReloadUpgrade = 0;

  // Opens and refreshes the screen for a tank shop list entry; the entry's info panel
  // follows every purchase.
  void UpdateTankInfo(TanksItem* ti);
  // The same for a catalogue tank with no list entry.
  void UpdateTankInfo(int tankId);
  void StarLevelUpdate();
  // The screen's close button: hides the panel and its backdrop.
  void ClosePanel();

  void BuyAttack();
  void BuyArmor();
  void BuyAccuracy();
  void BuyAmmunitionQuantity();
  void BuyArtilleryWarningRange();
  void BuyCaliber();
  void BuyMachineGun();
  void BuyPowerEngine();
  void BuyReloadTime();
  void BuyArtilleryCall();

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct RowSlot {
    UpgradeLadder::Kind kind;
    UpdateRow UpdateManager::*row;
    int UpdateManager::*selected;
    void (UpdateManager::*buy)();
  };
  // The nine rows the screen fills, in the order it fills them.
  static const RowSlot kRows[9];
  static const RowSlot kArtilleryCallRow;

  const TankItem* Tank() const;
  void FillRow(const TankItem& tank, const RowSlot& slot);
  void Refresh(int id);
  void Buy(const RowSlot& slot);
  // Buy buttons are pressable only for a level that exists and can be paid for.
  void RefreshButtons();

  EventManager::Subscriptions subscriptions;
};
