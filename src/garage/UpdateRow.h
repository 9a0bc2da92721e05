#pragma once
#include <vector>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Ref.h"
#include "platform/ui/TextAnchor.h"

namespace bv {
class Button;
class GameObject;
class Text;
}  // namespace bv

// One row of the upgrade screen: the next level's price and description, its stars and its
// buy button. The Price text's parent is the row's price tag.
struct UpdateRow {
  bv::Ref<bv::Text> Price;
  bv::Ref<bv::Text> Description;
  bv::Ref<bv::Button> BtnByuUpdate;
  bv::Ref<bv::GameObject> parentStarLevelUpgrade;
  // Run time: the stars, one per level.
  std::vector<bv::Ref<bv::GameObject>> Level;
  // Run time: how the layout aligned the description, so the centred "Maximum" of one tank
  // does not stay centred for the next.
  bv::TextAnchor authoredAlignment = bv::TextAnchor::UpperLeft;
  bool alignmentKept = false;

  void Fields(bv::FieldVisitor& v) {
    v("Price", Price);
    v("Description", Description);
    v("BtnByuUpdate", BtnByuUpdate);
    v("parentStarLevelUpgrade", parentStarLevelUpgrade);
  }
};

// The ten rows share one shape.
using UpdateAttack = UpdateRow;
using UpdateArmor = UpdateRow;
using UpdatePowerEngine = UpdateRow;
using UpdateAccuracy = UpdateRow;
using UpdateArtilleryWarningRange = UpdateRow;
using UpdateMachineGun = UpdateRow;
using UpdateAmmunitionQuantity = UpdateRow;
using UpdateCaliber = UpdateRow;
using UpdateArtilleryCall = UpdateRow;
using UpdateTimeShellReload = UpdateRow;
