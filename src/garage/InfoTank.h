#pragma once
#include <string>

#include "platform/engine/Behaviour.h"

class TanksItem;

namespace bv {
class Button;
class Text;
class UiImage;
}  // namespace bv

// The info panel beside the tank list: the selected tank's picture, texts, characteristics
// and its buy, equip and upgrade buttons.
class InfoTank : public bv::Behaviour {
 public:
  static inline bv::Ref<InfoTank> Instance;

  bv::Ref<bv::Text> NameTank;
  bv::Ref<bv::Text> Description;
  bv::Ref<bv::Text> attack;
  bv::Ref<bv::Text> armor;
  bv::Ref<bv::Text> power;
  bv::Ref<bv::Text> accuracy;
  bv::Ref<bv::Text> artilleryWarningRange;
  bv::Ref<bv::Text> machineGun;
  bv::Ref<bv::Text> ammunitionQuantity;
  bv::Ref<bv::Text> caliber;
  bv::Ref<bv::Text> artilleryCall;
  bv::Ref<bv::Text> timeShellReload;
  bv::Ref<bv::Text> price;
  bv::Ref<bv::Button> UpdateBtn;
  bv::Ref<bv::Button> EquipBtn;
  bv::Ref<bv::Button> BuyBtn;
  bv::Ref<bv::UiImage> LogoTank;
  bv::Ref<bv::GameObject> PanelShopTanks;
  // Shown in place of the buy and equip buttons while the shown tank is the equipped one.
  bv::Ref<bv::GameObject> equippedNote;

  // The tank whose details are shown.
  int shownId = 0;

  void UpdateInfo(TanksItem* ti);
  void CheckedTank(int id, bv::Button* btnBuy, bv::Button* btnEquip, bv::GameObject* objEquiped,
                   bv::Button* btnUpdate);

  // "3" for 3.0, "2.5" for 2.5.
  static std::string FormatReload(float seconds);

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
};
