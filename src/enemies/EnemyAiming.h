#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

// An enemy tank's gunner: waits, picks an elevation, solves for the launch speed that
// reaches the player's tank, swings the gun, probes the way and fires.
class EnemyAiming : public bv::Behaviour {
 public:
  bv::Ref<bv::GameObject> TankTarget;
  bv::Ref<bv::GameObject> target;
  bv::Ref<bv::GameObject> R_arm;
  bv::Ref<bv::GameObject> pointStart;
  bv::Prefab bullet;
  float k = 0;
  float previousAngle = 0;
  float angle = 0;
  float power = 0;
  float startTime = 0;
  float minShotDelay = 2;
  float maxShotDelay = 4;
  float time_between_shots = 0;
  int attack = 200;
  int visibleDistance = 60;
  // Where the gun part's drawing points at rotation 0, measured from the left: 0 for a barrel
  // drawn towards -x, 180 for one drawn towards +x.
  float armFacing = 0;

  static constexpr float kGravity = 9.81f;
  static constexpr float kProbeForce = 195;
  // An enemy tank's sight: a trigger around the muzzle on this layer gives the probe
  // something to find in open air, so the gunner fires unless its own side is in the way.
  static constexpr int kSightLayer = 13;

  void DetectTank();
  virtual void StartShooting();
  void FindAngleAndPower();
  void LaunchingArrow();
  virtual void RotateHandsAndBow(float a);
  // The planar distance at which the cycle starts, from this gunner to the target.
  bool InRange() const;

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // What the mortar-style gunner does differently from the tank gunner.
  virtual float PollSeconds() const { return 0.1f; }
  virtual bv::Vector2 AimPoint() const;
  virtual void LaunchShell(bv::Transform* muzzle, bv::Vector2 force);

 private:
  bv::Routine Rotate();
};
