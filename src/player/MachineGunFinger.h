#pragma once
#include "platform/engine/Math.h"

// The machine gun from a key: a synthetic finger held on the right half of the screen at the
// nearest enemy in front of the tank, fed through the input queue like any touch, so
// whatever reads right-half touches fires as it would for a real finger.
class MachineGunFinger {
 public:
  // Well above the ids real fingers get, so it never takes over one of them.
  static constexpr int kFingerId = 90;

  // Puts the finger down or moves it to the current target.
  void Hold();
  void Release();
  bool IsDown() const { return down; }
  // Where the finger goes: the nearest live enemy ahead of the player's tank in screen
  // pixels, kept on the right half; straight ahead of the tank when there is none.
  static bv::Vector2 TargetPoint();

 private:
  bool down = false;
};
