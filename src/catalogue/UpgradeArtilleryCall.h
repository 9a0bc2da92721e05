#pragma once
#include <string>

// One level of a tank's artillery call ladder.
struct UpgradeArtilleryCall {
  int artilleryCall = 0;    // whole steps, converted when added to the float characteristic
  int price = 0;            // money
  std::string description;  // shown on the upgrade screen
};
