#pragma once
#include <string>
#include <vector>

#include "combat/Projectile.h"

// An enemy rifle bullet. It hurts tanks and aircraft only through their weak spots; what it
// does itself is set off hazards and chip obstacles, and it lives two seconds at most.
class ShellControllerEnemy : public Projectile {
 public:
  int damage = 1;
  bv::Prefab miniExplosion;
  std::string StampTex;
  std::vector<bv::Prefab> blood;

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;
  void OnTriggerEnter2D(bv::Collider2D* other) override;
};
