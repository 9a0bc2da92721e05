/*
 * Gives the upgrade lists of a tank one common shape, so the screen can treat every kind alike.
 * The constructor copies the chosen list into levels and picks the names used in the save keys.
 * What has been bought is read from the save store at each call, so an existing ladder sees later
 * purchases.
 */
#include "garage/UpgradeLadder.h"

#include "catalogue/TankItem.h"
#include "catalogue/UpgradeKeys.h"
#include "core/Data_LoaderController.h"
#include "garage/GarageText.h"

namespace {

// The two overloads let View format whole and fractional amounts with the same code.
std::string Amount(int v) { return std::to_string(v); }
std::string Amount(float v) { return GarageText::Float(v); }

template <class L, class A>
std::vector<UpgradeLadder::Level> View(const std::vector<L>& ladder, A L::*amount) {
  // Catalogue order is kept, because a level's index here is also its number in the save keys.
  std::vector<UpgradeLadder::Level> out;
  out.reserve(ladder.size());
  for (const L& l : ladder) out.push_back({l.price, l.description, Amount(l.*amount)});
  return out;
}

}  // namespace

UpgradeLadder::UpgradeLadder(const TankItem& tank, Kind kind) : tankId_(tank.ID) {
  switch (kind) {
    case Kind::Attack:
      // c_ goes into the key of each level's bought flag, s_ into the last-bought key.
      c_ = s_ = "Attack";
      levels_ = View(tank.UpgradesAttack, &UpgradeAttack::attack);
      break;
    case Kind::Armor:
      c_ = s_ = "Armor";
      levels_ = View(tank.UpgradesArmor, &UpgradeArmor::armor);
      break;
    case Kind::Accuracy:
      c_ = s_ = "Accuracy";
      levels_ = View(tank.UpgradesAccuracy, &UpgradeAccuracy::accuracy);
      break;
    case Kind::AmmunitionQuantity:
      c_ = s_ = "AmmunitionQuantity";
      levels_ =
          View(tank.UpgradesAmmunitionQuantity, &UpgradeAmmunitionQuantity::ammunitionQuantity);
      break;
    case Kind::ArtilleryWarningRange:
      c_ = s_ = "ArtilleryWarningRange";
      levels_ = View(tank.UpgradesArtilleryWarningRange,
                     &UpgradeArtilleryWarningRange::artilleryWarningRange);
      break;
    case Kind::Caliber:
      c_ = s_ = "Caliber";
      levels_ = View(tank.UpgradesCaliber, &UpgradeCaliber::caliber);
      break;
    case Kind::MachineGun:
      c_ = s_ = "MachineGun";
      levels_ = View(tank.UpgradesMachineGun, &UpgradeMachineGun::machineGun);
      break;
    case Kind::PowerEngine:
      c_ = s_ = "PowerEngine";
      levels_ = View(tank.UpgradesPowerEngine, &UpgradePowerEngine::power);
      break;
    case Kind::TimeShellReload:
      // The only kind whose two names differ. They form save keys, so changing either would lose
      // sight of purchases already stored.
      c_ = "TimeShellReload";
      s_ = "TimeReload";
      levels_ = View(tank.UpgradesTimeShellReload, &UpgradeTimeShellReload::timeReload);
      break;
    case Kind::ArtilleryCall:
      c_ = s_ = "ArtilleryCall";
      levels_ = View(tank.UpgradesArtilleryCall, &UpgradeArtilleryCall::artilleryCall);
      break;
  }
}

std::string UpgradeLadder::BoughtKey(size_t level) const {
  return UpgradeKeys::Bought(c_, tankId_, static_cast<int>(level));
}

std::string UpgradeLadder::LastBoughtKey() const { return UpgradeKeys::LastBought(s_, tankId_); }

bool UpgradeLadder::IsBought(size_t level) const {
  return Data_LoaderController::GetInt(BoughtKey(level)) == 1;
}

int64_t UpgradeLadder::NextLevel() const {
  const std::string key = LastBoughtKey();
  // Although const, this writes to the store: a missing record becomes -1, which makes level 0 the
  // next one.
  if (!Data_LoaderController::HasKey(key)) Data_LoaderController::SetInt(key, -1);
  // Widened before adding 1, so the largest int cannot overflow. A stored 2 gives 3, and anything
  // below -1 is held at 0.
  const int64_t next = int64_t{Data_LoaderController::GetInt(key)} + 1;
  return next < 0 ? 0 : next;
}

std::optional<UpgradeLadder::Purchase> UpgradeLadder::Next() const {
  // The last-bought record is asked first: with 4 levels and 3 stored, nothing is offered,
  // whatever the flags say. An empty ladder ends here too.
  if (NextLevel() >= static_cast<int64_t>(levels_.size())) return std::nullopt;
  // The press marks the first level not bought yet, and that level's own price is paid.
  for (size_t i = 0; i < levels_.size(); ++i) {
    if (!IsBought(i)) return Purchase{i, levels_[i].price};
  }
  // Reached when every level's flag is set although the last-bought number is short of the end.
  return std::nullopt;
}
