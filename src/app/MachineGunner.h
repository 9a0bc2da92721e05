#pragma once
#include "platform/engine/Math.h"

namespace bv {

class GameObject;

// The bot's finger on the machine gun: while the tank carries one, it holds a finger on the
// right half of the screen over the nearest soldier or aircraft in reach, as a player would
// rather than spend shells on them.
class MachineGunner {
 public:
  static constexpr int kFinger = 4;
  // Metres from the tank within which the gun is worth holding on a target.
  static constexpr float kReach = 30;

  // The tank has a machine gun.
  static bool Fitted();
  // A soldier or an aircraft: what the gun is for.
  static bool GunTarget(GameObject* go);
  // The nearest live gun target within reach, or null.
  static GameObject* Nearest();

  // One frame: holds the finger on the nearest target on the right half, or lets go.
  void Update();
  void Release();
  bool Holding() const { return down; }

 private:
  bool down = false;
  Vector2 at;
};

}  // namespace bv
