#pragma once
#include <string>

// One level of a tank's attack ladder.
struct UpgradeAttack {
  int attack = 0;           // added to the tank's attack
  int price = 0;            // money
  std::string description;  // shown on the upgrade screen
};
