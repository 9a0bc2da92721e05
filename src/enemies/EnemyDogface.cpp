/*
 * Drives a soldier's burst fire with one repeating delayed call and two timers. While the target
 * is in range, Update either schedules the next AimAndFire or lets Count advance the timers.
 * AimAndFire turns the weapon and fires if enough time has built up. isTweened keeps a single aim
 * pending at a time, and shotsfired tells Count when the burst is over.
 */
#include "enemies/EnemyDogface.h"

#include <cmath>

#include "enemies/HpControllerDogface.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/TankAiming.h"
#include "settings/SoundControllers.h"

BV_COMPONENT(EnemyDogface);

namespace {
constexpr float kDeg = 57.29578f;
constexpr float kRad = 0.017453292f;
constexpr float kTurnSeconds = 0.5f;

// Turns v counterclockwise: (1, 0) by 90 degrees becomes (0, 1).
bv::Vector2 Turned(bv::Vector2 v, float degrees) {
  const float c = std::cos(degrees * kRad), s = std::sin(degrees * kRad);
  return bv::Vector2(v.x * c - v.y * s, v.x * s + v.y * c);
}
}  // namespace

void EnemyDogface::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("TypeEnemy", TypeEnemy);
  v("AimingBlock", AimingBlock);
  v("bullet", bullet);
  v("startPoint", startPoint);
  v("countFire", countFire);
  v("fireSpeed", fireSpeed);
  v("fireReload", fireReload);
  v("accuracy", accuracy);
  v("HpController", HpController);
  v("speedBullet", speedBullet);
  v("FireDistance", FireDistance);
}

void EnemyDogface::OnEnable() {
  bv::Ref<EnemyDogface> self = this;
  TankAiming::RepairTank.Subscribe(this, [self] {
    if (self) self->DetectTank();
  });
}

void EnemyDogface::OnDisable() {
  TankAiming::RepairTank.Unsubscribe(this);
  CancelAim();
}

void EnemyDogface::Start() { DetectTank(); }

void EnemyDogface::DetectTank() {
  TankAiming* player = TankAiming::Instance.Get();
  target = player ? player->gameObject() : nullptr;
}

// The flag has to be cleared along with the tween: left true, it would keep Update from ever
// scheduling another aim.
void EnemyDogface::CancelAim() {
  virtTween.Kill();
  virtTween = bv::Tween();
  isTweened = false;
}

// Reads target without a check, so callers test it first. A distance of exactly FireDistance is
// out of range.
bool EnemyDogface::InRange() const {
  const bv::Vector2 d =
      bv::Vector2(target->transform()->position()) - bv::Vector2(transform()->position());
  return d.magnitude() < static_cast<float>(FireDistance);
}

void EnemyDogface::Update() {
  if ((HpController && HpController->IsKilled) || !target) return;
  // Out of range the timers stand still, but an aim already scheduled still runs, since AimAndFire
  // does not test the distance.
  if (!InRange()) return;
  if (!isTweened) {
    isTweened = true;
    bv::Ref<EnemyDogface> self = this;
    virtTween = bv::Tween::DelayedCall(fireSpeed,
                                       [self] {
                                         if (self) self->AimAndFire();
                                       })
                    .SetLink(this)
                    .OnComplete([self] {
                      if (self) self->isTweened = false;
                    });
    return;
  }
  Count();
}

// timerFire grows only once timerReload has reached fireReload. With the defaults that means 3 s
// of pause, then 0.6 s before a shot is due. After the third shot the next call clears shotsfired
// and timerReload, which starts the pause again.
void EnemyDogface::Count() {
  timerReload += bv::Time::deltaTime();
  if (timerReload < fireReload) return;
  timerFire += bv::Time::deltaTime();
  if (shotsfired >= countFire) {
    shotsfired = 0;
    timerReload = 0;
  }
}

void EnemyDogface::AimAndFire() {
  // The soldier died or the tank is gone while the aim was pending: hold fire.
  if ((HpController && HpController->IsKilled) || !target) return;
  const float r = bv::Random::Range(-accuracy, accuracy);
  if (AimingBlock) {
    const bv::Vector2 to = bv::Vector2(target->transform()->position()) -
                           bv::Vector2(AimingBlock->transform()->position());
    const float theta = std::atan2(to.y, to.x) * kDeg;
    // Half a turn is added because the weapon points towards -x at rotation 0: for a tank straight
    // to the left theta is 180, and the result is a full turn plus the scatter r. The turn takes
    // half a second, so a shot fired in this same call still leaves along the direction the muzzle
    // had before.
    bv::Tween::Rotate(AimingBlock->transform(), theta + 180 + r, kTurnSeconds).SetLink(this);
  }
  Count();
  if (timerFire >= fireSpeed) Fire();
}

void EnemyDogface::Fire() {
  bv::Transform* muzzle = startPoint ? startPoint->transform() : transform();
  bv::GameObject* shot = bv::Instantiate(bullet, muzzle->position(), 0);
  if (shot) {
    if (TypeEnemy == TypeEnemyGun::Gun && SoundControllers::Instance)
      SoundControllers::Instance->FireSoundStickmanGun();
    const bv::Vector2 axis = muzzle->right();
    // Shots leave against the muzzle's right axis. With that axis at (1, 0), the soldier unrotated
    // and a speed of 30, the velocity is (-30, 0).
    const bv::Vector2 v = Turned(axis, transform()->rotation()) * -speedBullet;
    if (auto* body = shot->GetComponent<bv::Rigidbody2D>()) body->SetVelocity(v);
    shot->transform()->SetRotation(std::atan2(-axis.y, -axis.x) * kDeg);
  }
  // The counters advance even if no shot was created, so the rhythm of the burst does not depend
  // on the template.
  timerFire = 0;
  shotsfired += 1;
}
