#pragma once
#include "platform/engine/Behaviour.h"

// An enemy rifle bullet. For now just the damage that critical zones read; its flight comes with
// the other projectiles.
class ShellControllerEnemy : public bv::Behaviour {
 public:
  int damage = 1;

  void Fields(bv::FieldVisitor& v) override;
};
