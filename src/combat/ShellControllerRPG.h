#pragma once
#include "platform/engine/Behaviour.h"

// An infantry rocket. For now just the damage that critical zones read; its flight comes with the
// other projectiles.
class ShellControllerRPG : public bv::Behaviour {
 public:
  float damage = 2.0f;

  void Fields(bv::FieldVisitor& v) override;
};
