#pragma once
#include "platform/engine/Behaviour.h"

class HpControllerHowitzer;

// A weak spot of a howitzer or mortar: a tank shell deals its damage here, and a hard knock
// tears the piece apart.
class CriticalHpHowitzer : public bv::Behaviour {
 public:
  bv::Ref<HpControllerHowitzer> hpController;

  void Fields(bv::FieldVisitor& v) override;
  void OnTriggerEnter2D(bv::Collider2D* other) override;
  void OnCollisionEnter2D(const bv::Collision2D& collision) override;
};
