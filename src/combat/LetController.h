#pragma once
#include "platform/engine/Behaviour.h"

// An obstacle that soaks up hits. Its hit points only count down: what a player sees of the
// damage are the holes that shots punch into it.
class LetController : public bv::Behaviour {
 public:
  int hp = 0;

  void HitLet(int damage);

  void Fields(bv::FieldVisitor& v) override;
};
