#pragma once
#include "platform/engine/Math.h"

namespace bv {

class GameObject;

// What the bot shoots at and how it reads a target, from what a player sees: the nearest
// enemy (soldiers last while the machine gun is there for them), a mine on the way, a crate
// that stopped the tank.
class TargetPicker {
 public:
  // Where the tank wants to fight from: a full-power low shot from further off misses more
  // often than it hits.
  static constexpr float kStandOff = 20;
  // A mine nearer than this is too close to shoot at.
  static constexpr float kMineSafeDistance = 5;

  // The next target; `wayBlocked` when the tank could not drive on towards the enemy.
  static GameObject* Pick(bool wayBlocked);

  // A tank, gun or soldier still fighting.
  static bool Alive(GameObject* go);
  static bool LiveMine(GameObject* go);
  static bool StandingBlock(GameObject* go);
  // Mines and crates on the way are targets only while they are in the way.
  static bool Obstacle(GameObject* go);
  // How hurt a target is, on a scale that only grows with damage.
  static float Harm(GameObject* go);
  // Where a shell does the most: a tank's turret, a gun's weak spot, a soldier's chest.
  static Vector2 AimSpot(GameObject* go);
};

}  // namespace bv
