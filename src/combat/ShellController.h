#pragma once
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"

namespace bv {
class Rigidbody2D;
}

// A tank shell, the player's or an enemy gunner's. It flies nose first and, on each trigger
// contact, decides by what it touched whom to hurt, what to blow up and whether it is spent.
class ShellController : public bv::Behaviour {
 public:
  bool isFollowTrajectory = true;
  bv::Ref<bv::Rigidbody2D> bulletBody;
  // The shooter; touching exactly this object does nothing.
  bv::Ref<bv::GameObject> shellParent;
  std::vector<bv::Prefab> explosionEffects;
  std::vector<std::string> StampTex;
  bv::Prefab Explosion;
  bv::Prefab Explosion1;
  float damage = 0;
  float explosionRadius = 1;
  float timeExplosion = 0.05f;

  float Damage() const { return damage; }

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(bv::Collider2D* other) override;

 private:
  void SpawnImpactEffect(bv::Vector3 at, float rotation) const;
  void SpawnSizedExplosion() const;
  // A blast of the template's own size just left of a hazard, gone after 0.05 s.
  void SpawnHazardBlast(bv::GameObject* hazard) const;
  void StampHole(bv::Vector2 size) const;
  void HitScenery(bv::GameObject* other);
  void Consume();
};
