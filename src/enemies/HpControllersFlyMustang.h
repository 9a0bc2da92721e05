#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"

// An aircraft's hit points. A downed plane pays its score and money, leaves a burning wreck
// behind and is gone at once; planes are not counted for the level's end.
class HpControllersFlyMustang : public bv::Behaviour {
 public:
  float Hp = 30;
  bool isKill = false;
  std::vector<bv::Prefab> explode;
  int scoreForDeath = 60;
  int earningMoneyForDeath = 15;

  void Damage(float damage);
  void Kill();

  void Fields(bv::FieldVisitor& v) override;
};
