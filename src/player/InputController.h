#pragma once
#include "platform/engine/Behaviour.h"

// The swipe scheme: drag on the left half to aim, lift to fire; right-half touches go to
// the machine gun.
class InputController : public bv::Behaviour {
 public:
  bool isTouch = false;
  bool isLeft = false;
  int idTouch = -1;

  void Update() override;
};
