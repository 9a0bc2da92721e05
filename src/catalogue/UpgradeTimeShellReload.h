#pragma once
#include <string>

// One level of a tank's reload time ladder.
struct UpgradeTimeShellReload {
  float timeReload = 0.0f;  // seconds: the new reload time, replacing the previous one
  int price = 0;            // money
  std::string description;  // shown on the upgrade screen
};
