#pragma once

// The ten characteristics in their order. The start values of a tank and the two computed
// records (shop and battle) all carry exactly these.
struct CharacteristicsFields {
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
