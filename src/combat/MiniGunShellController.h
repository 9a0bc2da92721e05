#pragma once
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"

namespace bv {
class Rigidbody2D;
}

// The player's machine-gun bullet. It never hurts a tank; it chips hazards and obstacles,
// hits aircraft and spills the blood of soldiers (whose weak spots take its damage), and
// otherwise just stops where it struck.
class MiniGunShellController : public bv::Behaviour {
 public:
  bool isFollowTrajectory = true;
  bv::Ref<bv::Rigidbody2D> bulletBody;
  // Touching exactly this object does nothing.
  bv::Ref<bv::GameObject> shellParent;
  std::vector<bv::Prefab> explosionEffects;
  bv::Prefab miniExplosion;
  std::string StampTex;
  std::vector<bv::Prefab> blood;
  int damage = 1;

  static constexpr float kLifetime = 2;
  static constexpr float kStopDelay = 0.03f;
  static constexpr float kBurstLife = 0.05f;

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(bv::Collider2D* other) override;

 private:
  void SmallBurst(bv::GameObject* other) const;
  void BulletFlash() const;
  void SmallHole() const;
  void Consume();
  bool spent = false;
};
