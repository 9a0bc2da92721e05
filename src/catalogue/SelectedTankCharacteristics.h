#pragma once

// The battle record: the characteristics of the equipped tank.
struct SelectedTankCharacteristics {
  int attack = 0;
  int armor = 0;
  int power = 0;
  int accuracy = 0;
  int artilleryWarningRange = 0;
  int machineGun = 0;
  int ammunitionQuantity = 0;
  int caliber = 0;
  float artilleryCall = 0.0f;
  float timeShellReload = 0.0f;  // seconds
};
