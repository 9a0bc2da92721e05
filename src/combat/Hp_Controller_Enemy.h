#pragma once
#include "platform/engine/Behaviour.h"

namespace bv {
class Animator;
}

// Hit points of an enemy tank. Its death pays score and money once and tells the level.
class Hp_Controller_Enemy : public bv::Behaviour {
 public:
  bv::Ref<bv::Animator> anim;
  float hp = 100;
  float allDamage = 0;
  bv::Ref<bv::GameObject> HpBar;
  bool isKill = false;
  int scoreForDeath = 0;
  int earningMoneyForDeath = 0;

  void Hp_Damage(float damage);
  void Kill();

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;
};
