#pragma once
#include <string>
#include <vector>

#include "combat/Projectile.h"

// An infantry rocket: it hurts tanks on a direct hit, leaves a blast and a crater, and flies
// straight through aircraft.
class ShellControllerRPG : public Projectile {
 public:
  float damage = 2.0f;
  std::vector<std::string> StampTex;
  bv::Prefab Explosion;
  bv::Prefab Explosion1;

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;
  void OnTriggerEnter2D(bv::Collider2D* other) override;

 private:
  void HitEnemyTank(bv::GameObject* other);
};
