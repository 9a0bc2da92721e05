#pragma once

// The battle's named physics layers and which of them meet. Names are registered when the
// program starts, so scenes and templates can say "layer": "Track"; the pairs are applied by
// the first shell or blast of a battle, because an engine reset drops them.
class GameLayers {
 public:
  static constexpr int Track = 8;         // pieces of the player's track assembly
  static constexpr int Player = 9;        // the player's own tank
  static constexpr int PlayerShell = 10;  // shells the player fired
  static constexpr int EnemyShell = 11;   // shells fired at the player
  static constexpr int Explosion = 12;    // blast triggers

  static void RegisterNames();
  static void Apply();
};
