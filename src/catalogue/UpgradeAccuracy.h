#pragma once
#include <string>

// One level of a tank's accuracy ladder.
struct UpgradeAccuracy {
  int accuracy = 0;         // added to the tank's accuracy
  int price = 0;            // money
  std::string description;  // shown on the upgrade screen
};
