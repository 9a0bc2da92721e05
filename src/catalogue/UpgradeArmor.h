#pragma once
#include <string>

// One level of a tank's armor ladder.
struct UpgradeArmor {
  int armor = 0;            // added to the tank's armor
  int price = 0;            // money
  std::string description;  // shown on the upgrade screen
};
