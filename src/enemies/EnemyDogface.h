#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

class HpControllerDogface;

enum class TypeEnemyGun { Gun = 0, RPG = 1 };

// An infantry soldier's weapon: within range he re-aims every fireSpeed seconds and, after
// a pause, fires a burst of countFire shots along his muzzle.
class EnemyDogface : public bv::Behaviour {
 public:
  TypeEnemyGun TypeEnemy = TypeEnemyGun::Gun;
  bv::Ref<bv::GameObject> AimingBlock;
  bv::Prefab bullet;
  bv::Ref<bv::GameObject> startPoint;
  int countFire = 3;
  int shotsfired = 0;
  float fireSpeed = 0.6f;
  float fireReload = 3;
  float accuracy = 5;
  bv::Ref<bv::GameObject> target;
  float timerFire = 0;
  float timerReload = 0;
  bv::Ref<HpControllerDogface> HpController;
  bool isTweened = false;
  bv::Tween virtTween;
  float speedBullet = 30;
  int FireDistance = 40;

  void DetectTank();
  // Drops the aim already scheduled; a dead man fires nothing more.
  void CancelAim();

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool InRange() const;
  void Count();
  void AimAndFire();
  void Fire();
};
