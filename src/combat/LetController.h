#pragma once
#include "platform/engine/Behaviour.h"

// An obstacle that soaks up hits. For now only what shells call.
class LetController : public bv::Behaviour {
 public:
  int hp = 0;

  void HitLet(int damage);

  void Fields(bv::FieldVisitor& v) override;
};
