#pragma once
#include <string>

// One level of a tank's caliber ladder.
struct UpgradeCaliber {
  int caliber = 0;          // the new caliber: it replaces the previous one, nothing adds up
  int price = 0;            // money
  std::string description;  // shown on the upgrade screen
};
