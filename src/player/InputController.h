#pragma once
#include "platform/engine/Behaviour.h"

// The swipe scheme: drag on the left half to aim, lift to fire; right-half touches go to
// the machine gun.
class InputController : public bv::Behaviour {
 public:
  bool isTouch = false;
  bool isLeft = false;
  int idTouch = -1;

  static constexpr int kMouseRight = 1;

  // One frame of holding the machine gun on a screen point (a right-half finger, the right
  // mouse button, a key): fires when the tank lives and has a gun. False when it cannot.
  static bool HoldMiniGun(bv::Vector2 screenPos);

  void Update() override;
  void LateUpdate() override;
};
