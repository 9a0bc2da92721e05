#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

// The tank's machine gun, fired at the point the player holds on the right half.
class MiniGun_Controller : public bv::Behaviour {
 public:
  static inline bv::Ref<MiniGun_Controller> Instance;

  void Fire(bv::Vector2 touchPos);

  void Awake() override;
};
