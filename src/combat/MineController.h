#pragma once
#include "platform/engine/Behaviour.h"

// A land mine. For now only what shells and blasts touch; the blast itself comes with the
// scenery.
class MineController : public bv::Behaviour {
 public:
  int hp = 0;

  void HitMine(int damage);
  void KillMine(bool isAddScore);

  void Fields(bv::FieldVisitor& v) override;
};
