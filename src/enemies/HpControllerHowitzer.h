#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace bv {
class Rigidbody2D;
}

// The hit points of a howitzer or a mortar. When they run out the piece pays, counts as a
// kill and collapses into loose parts that stay on the field as wreckage.
class HpControllerHowitzer : public bv::Behaviour {
 public:
  float hp = 100;
  bool isKilled = false;
  int scoreForDeath = 100;
  int earningMoneyForDeath = 25;
  std::vector<bv::Ref<bv::Rigidbody2D>> bodyHowitzer;

  void Damage(float damage);
  void Kill();
  bool IsKilled() const { return isKilled; }

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;
};
