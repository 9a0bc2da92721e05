#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

class HpControllerHowitzer;

// A howitzer: it sweeps its barrel slowly between two limits, probes the arc a shell fired
// now would take, and fires when that arc meets the player's tank, at most once per reload.
class HowitzerAiming : public bv::Behaviour {
 public:
  bv::Ref<bv::GameObject> gun;
  bv::Ref<bv::GameObject> point;
  bv::Prefab bullet;
  bv::Ref<bv::GameObject> bulletsFire;
  bv::Ref<bv::GameObject> circle;
  bv::Ref<bv::GameObject> target;
  bv::Ref<HpControllerHowitzer> hpController;
  float speed = 1;
  float attack = 300;
  float angleGun = 0;
  float minAngleGun = 100;
  float MaxAngleGun = 170;
  float timeReload = 6;
  float timerReload = 0;
  float angle = 0;
  bool up = false;

  static constexpr float kSweepStep = 0.1f;

  void DetectTank();

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Sweep();
  void Fire(bv::Vector2 force);

  bool warnedBullet = false;
};
