#pragma once
#include "platform/engine/Behaviour.h"

// An artillery shell. For now just the damage that critical zones read; its flight comes with the
// other projectiles.
class ShellControllerHowitzer : public bv::Behaviour {
 public:
  float damage = 2.0f;

  void Fields(bv::FieldVisitor& v) override;
};
