#pragma once
#include <string>

// One level of a tank's machine gun ladder.
struct UpgradeMachineGun {
  int machineGun = 0;       // bullets per minute, added to the rate
  int price = 0;            // money
  std::string description;  // shown on the upgrade screen
};
