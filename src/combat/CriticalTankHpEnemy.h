#pragma once
#include "platform/engine/Behaviour.h"

class Hp_Controller_Enemy;

// A weak spot of an enemy tank: tank and artillery shells that enter it deal their damage
// times the zone's factor, on top of any direct hit.
class CriticalTankHpEnemy : public bv::Behaviour {
 public:
  bv::Ref<Hp_Controller_Enemy> hp_controll;
  float multiplyDamage = 1;

  void Fields(bv::FieldVisitor& v) override;
  void OnTriggerEnter2D(bv::Collider2D* other) override;
};
