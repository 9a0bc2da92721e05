#pragma once

namespace bv {
class GameObject;
}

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
  // Walls, kill zones and other colliders that hold the level together: projectiles never
  // punch, slice or remove them.
  static constexpr int LevelHelper = 14;  // 13 is the enemy gunners' sight

  static void RegisterNames();
  static bool IsLevelHelper(const bv::GameObject* go);
  // Destructible ground takes holes, never the slicer, and must not turn into debris that
  // the next shell would remove.
  static bool IsDestructibleGround(const bv::GameObject* go);
  static void Apply();
};
