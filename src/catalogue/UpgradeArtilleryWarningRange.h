#pragma once
#include <string>

// One level of a tank's artillery warning range ladder.
struct UpgradeArtilleryWarningRange {
  int artilleryWarningRange = 0;  // added to the warning range
  int price = 0;                  // money
  std::string description;        // shown on the upgrade screen
};
