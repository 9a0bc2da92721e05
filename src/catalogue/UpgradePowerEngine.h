#pragma once
#include <string>

// One level of a tank's engine power ladder.
struct UpgradePowerEngine {
  int power = 0;            // added to the tank's engine power
  int price = 0;            // money
  std::string description;  // shown on the upgrade screen
};
