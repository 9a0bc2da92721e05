#pragma once
#include "core/EventManager.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace bv {
class AudioSource;
}
class AirPlaneAiming;
class HpControllersFlyMustang;

enum class typesBullet { rocket = 0, bomb = 1 };

// An enemy plane's flight: a rocket plane comes in at altitude, dives at the tank firing
// and leaves; a bomber flies straight over, bombing while near the tank.
class AirPlaneController : public bv::Behaviour {
 public:
  typesBullet typeBullet = typesBullet::rocket;
  bv::Ref<AirPlaneAiming> airPlaneAim;
  float distanceFire = 30;
  float speedFire = 0.4f;
  int countFire = 4;
  float speedFlying = 14;
  bool isFired = false;
  bv::Tween attack;
  bv::Tween facing;
  bv::Ref<bv::AudioSource> engineSound;

  static constexpr float kAltitude = 20;
  static constexpr float kExitX = -200;
  static constexpr float kRemovalSeconds = 8;

  bool AttackStarted() const { return attackStarted; }
  // Ends the attack and every shot still scheduled.
  void StopAttack();

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SoundEditSetting();
  bool Killed() const;
  void FlyTowards(bv::Vector2 destination);
  void StartAttack();

  bv::Ref<HpControllersFlyMustang> hp;
  bool attackStarted = false;
  EventManager::Subscriptions subscriptions;
};
