#pragma once

// A tank's ten characteristics before any upgrade. The two computed records have the same
// fields in the same order.
struct StartCharacteristics {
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
