#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

// The tank's machine gun, fired at the point the player holds on the right half. Its two
// timers run only while a finger holds it, so letting go freezes a burst where it was.
class MiniGun_Controller : public bv::Behaviour {
 public:
  static inline bv::Ref<MiniGun_Controller> Instance;

  bv::Ref<bv::GameObject> miniGun;
  bv::Prefab bullet;
  bv::Ref<bv::GameObject> startPoint;
  int countFire = 0;
  float fireSpeed = 0;
  float fireReload = 0;
  float accuracy = 0;
  float angleAccuracy = 180;
  float koef = 180;
  bv::Vector3 target;
  bv::Vector3 heading;
  bv::Vector3 direction;
  float distance = 0;
  float timerFireSpeed = 0;
  float timerFireReload = 0;
  bv::Ref<bv::GameObject> bulletsFire;

  static constexpr float kBulletForce = 5000;

  // One frame of a finger held at `touchPos` (screen pixels); each held finger calls it.
  void Fire(bv::Vector2 touchPos);
  // The equipped tank has a machine gun at all.
  static bool Fitted();

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

 private:
  void AimAt(bv::Vector3 point);
  void Shoot(int i);
};
