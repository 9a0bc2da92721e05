#pragma once
#include <string>
#include <vector>

// What the battle reads of the tank last opened in the shop (or picked by the level map):
// a copy, so it outlives the shop list entry it was taken from.
struct TankEntry {
  int ID = 0;
  std::string Name;
  std::vector<int> ShellID;
};
