#pragma once
#include "enemies/EnemyAiming.h"

class HpControllerHowitzer;

// A mortar crew: the tank gunner's cycle, aimed four units below the tank, with the gun
// turned by its own correction and a slower look-out while the player is far away.
class EnemyAimingHowitzer : public EnemyAiming {
 public:
  float koefHowitzer = 0;
  // The piece this crew serves; found on the object or above it when left empty.
  bv::Ref<HpControllerHowitzer> hpController;

  static constexpr float kAimBelow = 4;

  void StartShooting() override;
  void RotateHandsAndBow(float a) override;

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;

 protected:
  float PollSeconds() const override { return 1.0f; }
  bv::Vector2 AimPoint() const override;
  void LaunchShell(bv::Transform* muzzle, bv::Vector2 force) override;

 private:
  bool Destroyed() const;
};
