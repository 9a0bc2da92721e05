/*
 * Builds the save key strings; changing any piece of them would orphan upgrades already stored in
 * players' saves.
 */
#include "catalogue/UpgradeKeys.h"

std::string UpgradeKeys::Bought(const std::string& c, int tankId, int index) {
  return "Tank" + c + "Upgrade_idTank" + std::to_string(tankId) + "_id" + c +
         std::to_string(index) + "_Bought";
}

std::string UpgradeKeys::LastBought(const std::string& s, int tankId) {
  return "Selected" + s + "Upgrade" + std::to_string(tankId);
}
