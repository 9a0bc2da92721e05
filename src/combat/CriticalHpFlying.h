#pragma once
#include "platform/engine/Behaviour.h"

class HpControllersFlyMustang;

// A weak spot of an aircraft: shells and bullets that enter it deal their damage times the
// zone's factor.
class CriticalHpFlying : public bv::Behaviour {
 public:
  bv::Ref<HpControllersFlyMustang> hpControllers;
  float multiplyDamage = 1;

  void Fields(bv::FieldVisitor& v) override;
  void OnTriggerEnter2D(bv::Collider2D* other) override;
};
