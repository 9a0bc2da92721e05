/*
 * Steers the plane each frame towards a destination picked from its type, its distance to the tank
 * and whether its shots are spent. Coming within distanceFire starts the attack: a repeating timer
 * calls Fire on airPlaneAim and, when complete, sets isFired, which Update reads to send a rocket
 * plane away. The same start also schedules the object's removal.
 */
#include "enemies/AirPlaneController.h"

#include <cmath>

#include "core/EventManager.h"
#include "enemies/AirPlaneAiming.h"
#include "enemies/HpControllersFlyMustang.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "player/TankAiming.h"
#include "settings/SettingsManager.h"

BV_COMPONENT(AirPlaneController);

namespace {
constexpr float kDeg = 57.29578f;
constexpr float kTurnSeconds = 1;
}  // namespace

void AirPlaneController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("typeBullet", typeBullet);
  v("airPlaneAim", airPlaneAim);
  v("distanceFire", distanceFire);
  v("speedFire", speedFire);
  v("countFire", countFire);
  v("speedFlying", speedFlying);
  v("engineSound", engineSound);
}

void AirPlaneController::Awake() {
  hp = GetComponent<HpControllersFlyMustang>();
  if (!airPlaneAim) airPlaneAim = GetComponent<AirPlaneAiming>();
}

void AirPlaneController::OnEnable() {
  subscriptions.Subscribe(
      EventManager::SoundSetting,
      EventManager::SoundSettingAction::Bind<&AirPlaneController::SoundEditSetting>(this));
}

// A disabled plane must leave no shot timer or turn running, and no handler on the bus.
void AirPlaneController::OnDisable() {
  subscriptions.UnsubscribeAll();
  StopAttack();
  facing.Kill();
}

void AirPlaneController::Start() {
  if (engineSound && SettingsManager::Instance && SettingsManager::Instance->sound)
    engineSound->Play();
}

// Follows the setting during flight; a missing SettingsManager counts as sound off.
void AirPlaneController::SoundEditSetting() {
  if (!engineSound) return;
  if (SettingsManager::Instance && SettingsManager::Instance->sound)
    engineSound->Play();
  else
    engineSound->Stop();
}

// Without a hit-point component the plane counts as alive.
bool AirPlaneController::Killed() const { return hp && hp->isKill; }

void AirPlaneController::StopAttack() {
  attack.Kill();
  attack = bv::Tween();
}

void AirPlaneController::Update() {
  if (Killed()) return;
  // Paused: no steering, and no new turn that would pile up on the last one.
  if (bv::Time::deltaTime() <= 0) return;
  TankAiming* player = TankAiming::Instance.Get();
  const bv::Vector2 exit(kExitX, kAltitude);
  if (!player) {
    // Nobody left to attack: leave.
    FlyTowards(exit);
    return;
  }
  const bv::Vector2 tank(player->transform()->position());
  // Straight-line distance, height included: from altitude 20 over a tank at height 0, a
  // distanceFire of 30 is reached about 22.4 units away horizontally.
  const float d = (tank - bv::Vector2(transform()->position())).magnitude();
  if (typeBullet == typesBullet::rocket) {
    if (isFired) {
      FlyTowards(exit);
    } else if (d >= distanceFire) {
      // Still too far: hold altitude and close in on the tank's x, so the dive begins only within
      // range.
      FlyTowards(bv::Vector2(tank.x, kAltitude));
    } else {
      FlyTowards(tank);
      if (!attackStarted) StartAttack();
    }
  } else {
    FlyTowards(exit);
    if (!isFired && d < distanceFire && !attackStarted) StartAttack();
  }
}

void AirPlaneController::FlyTowards(bv::Vector2 destination) {
  bv::Transform* t = transform();
  const bv::Vector2 p(t->position());
  const bv::Vector2 step = destination - p;
  // At speed 14 and a frame of 0.02 seconds the step is 0.28 units; a shorter remaining distance
  // lands exactly on the destination.
  const float maxStep = speedFlying * bv::Time::deltaTime();
  const float length = step.magnitude();
  const bv::Vector2 next =
      length <= maxStep || length == 0 ? destination : p + step / length * maxStep;
  t->SetPosition(bv::Vector3(next.x, next.y, 0));
  // The nose is on -x, so half a turn is added: flying left gives 180 + 180 = 360, wrapped to 0
  // below, and diving down-left at 45 degrees gives -135 + 180 = 45.
  const float a = std::atan2(destination.y - next.y, destination.x - next.x) * kDeg + 180;
  // One turn at a time: the new heading replaces the last turn instead of adding to it.
  facing.Kill();
  facing = bv::Tween::Rotate(t, bv::Mathf::Repeat(a, 360.0f), kTurnSeconds).SetLink(this);
}

void AirPlaneController::StartAttack() {
  // Not reset anywhere in this class, so Update starts one attack per plane.
  attackStarted = true;
  // Counted from the start of the attack: four shots at 0.4 seconds take about 1.6, leaving about
  // 6.4 to fly out.
  bv::Destroy(gameObject(), kRemovalSeconds);
  if (countFire < 1) {
    // No shots to fire: the run is over before it began.
    isFired = true;
    return;
  }
  // The callbacks test this Ref before use, in case one arrives after the plane is gone.
  bv::Ref<AirPlaneController> self = this;
  attack = bv::Tween::DelayedCall(
               speedFire,
               [self] {
                 // With the tank gone there is nothing to shoot at.
                 if (self && !self->Killed() && self->airPlaneAim && TankAiming::Instance)
                   self->airPlaneAim->Fire();
               })
               .SetLoops(countFire)
               .SetLink(this)
               .OnComplete([self] {
                 // From the next Update a rocket plane heads for the exit instead of the tank.
                 if (self) self->isFired = true;
               });
}
