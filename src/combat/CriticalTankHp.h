#pragma once
#include "platform/engine/Behaviour.h"

class Hp_Controller;

// A weak spot of the player's tank: projectiles that enter it deal their damage times the
// zone's factor, on top of any direct hit. Blasts are dealt with by the explosion itself.
class CriticalTankHp : public bv::Behaviour {
 public:
  bv::Ref<Hp_Controller> hp_controll;
  float multiplyDamage = 1;

  void Fields(bv::FieldVisitor& v) override;
  void OnTriggerEnter2D(bv::Collider2D* other) override;
};
