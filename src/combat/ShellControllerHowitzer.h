#pragma once
#include <string>
#include <vector>

#include "combat/Projectile.h"

// An artillery shell from a howitzer or a mortar. The player is warned while it flies; it
// deals a flat 2 to the tank it lands on and blows apart whatever else it hits.
class ShellControllerHowitzer : public Projectile {
 public:
  float damage = 2.0f;
  std::vector<std::string> StampTex;
  bv::Prefab Explosion;
  bv::Prefab Explosion1;

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;
  void OnTriggerEnter2D(bv::Collider2D* other) override;
};
