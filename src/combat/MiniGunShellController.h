#pragma once
#include "platform/engine/Behaviour.h"

// The player's machine-gun bullet. For now just the damage that critical zones read; its flight
// comes with the other projectiles.
class MiniGunShellController : public bv::Behaviour {
 public:
  int damage = 1;

  void Fields(bv::FieldVisitor& v) override;
};
