#pragma once
#include "platform/engine/Behaviour.h"

// A destructible block of wood, iron or cement. Fire destroys it for score and money; a hard
// enough knock shatters it for nothing. Either way it becomes debris.
class HpBlockController : public bv::Behaviour {
 public:
  enum class material { wood = 0, iron = 1, cement = 2 };

  material objectMaterial = material::wood;
  float hp = 0;
  int ScoreForDestroy = 0;
  int EarnedMoneyForDestroy = 0;

  // Destroyed or shattered already: later hits and knocks do nothing.
  bool isKill = false;

  void Damage(float damage);
  void KillBlock();

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;
  void OnCollisionEnter2D(const bv::Collision2D& collision) override;
};
