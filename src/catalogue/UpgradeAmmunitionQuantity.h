#pragma once
#include <string>

// One level of a tank's shell capacity ladder.
struct UpgradeAmmunitionQuantity {
  int ammunitionQuantity = 0;  // shells added to the capacity
  int price = 0;               // money
  std::string description;     // shown on the upgrade screen
};
