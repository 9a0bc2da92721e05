#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace bv {
class HingeJoint2D;
class Rigidbody2D;
}  // namespace bv

// An infantry soldier's hit points. While he lives his limbs are kinematic, linked by
// hinges; on death they go limp and fall as a ragdoll, and a blast tears some hinges.
class HpControllerDogface : public bv::Behaviour {
 public:
  float hp = 10;
  bv::Ref<bv::Rigidbody2D> body;
  std::vector<bv::Ref<bv::Rigidbody2D>> Enemy;
  // The hinge that holds him to a support that can be shot away, or none.
  bv::Ref<bv::HingeJoint2D> platform;
  bool IsKilled = false;
  int scoreForDeath = 50;
  int earnedMoneyForDead = 10;

  bv::Ref<bv::Rigidbody2D> head, l_Arm, r_Arm, l_Arm_Part, r_Arm_Part, l_Leg, r_Leg, l_Foot, r_Foot,
      weapon;

  void HittingEnemy(float damage, bool IsExplosion);
  void Kill(bool IsExplosion);
  bool Killed() const { return IsKilled; }

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
};
