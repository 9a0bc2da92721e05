#pragma once

// The tags by which shells, blasts and hazards tell what they touched. Any other tag is
// plain scenery.
struct Tags {
  static constexpr const char* Player = "Player";
  static constexpr const char* Track = "track";
  static constexpr const char* TankEnemy = "TankEnemy";
  static constexpr const char* Enemy = "Enemy";
  static constexpr const char* EnemyDogface = "EnemyDogface";
  static constexpr const char* Howitzer = "Howitzer";
  static constexpr const char* AirPlane = "airPlane";
  static constexpr const char* Mine = "mine";
  static constexpr const char* BarrelsGas = "barrelsGas";
  static constexpr const char* Let = "let";
  static constexpr const char* Wood = "wood";
  static constexpr const char* Water = "water";
  static constexpr const char* Sliced = "Sliced";
};
