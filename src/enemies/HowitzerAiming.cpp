/*
 * Decides anew each frame whether the howitzer sweeps or fires. Update derives the shot's force
 * from the barrel's present rotation and hands it to the shared probe. If the probe does not
 * report the tank, Sweep moves the barrel one step; if it does, the barrel holds still and Fire
 * runs as soon as the reload is over. The target itself only has to exist, as its position is not
 * used for aiming.
 */
#include "enemies/HowitzerAiming.h"

#include <cmath>

#include "combat/ShellControllerHowitzer.h"
#include "enemies/HpControllerHowitzer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/AimTips1.h"
#include "player/TankAiming.h"

BV_COMPONENT(HowitzerAiming);

namespace {
constexpr float kRad = 0.017453292f;

// One probe serves every howitzer; a scene that brings none gets one made here.
AimTips1* SharedProbe() {
  // Tested on each call, so a probe is made whenever none is registered.
  if (!AimTips1::instance) {
    bv::GameObject* go = bv::GameObject::Create("AimTips1");
    go->AddComponent<AimTips1>();
  }
  return AimTips1::instance.Get();
}
}  // namespace

void HowitzerAiming::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("gun", gun);
  v("point", point);
  v("bullet", bullet);
  v("circle", circle);
  v("hpController", hpController);
  v("speed", speed);
  v("attack", attack);
  v("angleGun", angleGun);
  v("minAngleGun", minAngleGun);
  v("MaxAngleGun", MaxAngleGun);
  v("timeReload", timeReload);
}

void HowitzerAiming::OnEnable() {
  bv::Ref<HowitzerAiming> self = this;
  TankAiming::RepairTank.Subscribe(this, [self] {
    if (self) self->DetectTank();
  });
}

void HowitzerAiming::OnDisable() { TankAiming::RepairTank.Unsubscribe(this); }

void HowitzerAiming::Start() {
  DetectTank();
  SharedProbe();
}

void HowitzerAiming::DetectTank() {
  TankAiming* player = TankAiming::Instance.Get();
  target = player ? player->gameObject() : nullptr;
}

void HowitzerAiming::Update() {
  if ((hpController && hpController->isKilled) || !target || !gun) return;
  // Paused: the sweep, the reload and the random draw all wait.
  const float dt = bv::Time::deltaTime();
  if (dt <= 0) return;
  // Reload time also passes while the barrel sweeps, so a loaded gun fires in the first frame the
  // probe reports the tank. The timer starts at 0, which delays the first shot by a full
  // timeReload.
  timerReload += dt;
  // angleGun is the offset between the barrel's rotation and its line of fire. With an offset of
  // 0, a rotation of 135 fires left and up.
  angle = gun->transform()->rotation() - angleGun;
  const int r = bv::Random::Range(-10, 10);
  const float push = attack + static_cast<float>(r);
  // With speed 1, push 300 and angle 135 the force is about (-212, 212). The same vector goes to
  // the probe and to Fire, so the shell gets exactly the push that was tested, random part
  // included.
  const bv::Vector2 force(speed * std::cos(angle * kRad) * push,
                          speed * std::sin(angle * kRad) * push);
  bv::Transform* muzzle = point ? point->transform() : gun->transform();
  const bv::Vector3 at = muzzle->position();
  AimTips1* probe = SharedProbe();
  bool visible = false;
  if (probe) {
    probe->ShowAimingTip(bv::Vector2(at), 0,
                         bv::Vector2(std::cos(angle * kRad), std::sin(angle * kRad)),
                         bv::Vector3(at.x, at.y, at.z + 1), bv::Vector3(force.x, force.y, 0));
    visible = probe->isVisibleTank;
  }
  if (!visible) {
    Sweep();
    return;
  }
  if (timerReload >= timeReload) Fire(force);
}

// The field up remembers the direction between calls, and true means the rotation is falling.
// Comparing with >= and <= matters because a step can pass a limit: 169.95 goes to 170.05, which
// turns the sweep back. The step is per frame, so the way from 100 to 170 takes about 700 frames.
void HowitzerAiming::Sweep() {
  bv::Transform* barrel = gun->transform();
  const float rotation = barrel->rotation();
  float step;
  if (rotation >= MaxAngleGun) {
    up = true;
    step = -kSweepStep;
  } else if (rotation <= minAngleGun) {
    up = false;
    step = kSweepStep;
  } else {
    step = up ? -kSweepStep : kSweepStep;
  }
  barrel->SetRotation(rotation + step);
}

// timerReload is cleared only after a successful launch. An early return leaves the gun loaded,
// and the next frame that sees the tank tries again; warnedBullet keeps that from repeating the
// log line.
void HowitzerAiming::Fire(bv::Vector2 force) {
  bv::Transform* muzzle = point ? point->transform() : gun->transform();
  bv::GameObject* shell = bv::Instantiate(bullet, muzzle->position(), 0);
  if (!shell) return;
  auto* artillery = shell->GetComponent<ShellControllerHowitzer>();
  if (!artillery) {
    // Without the artillery behaviour the copy would fly on unwatched and hit its own barrel.
    if (!warnedBullet)
      BV_LOG(
          Warning, "howitzer",
          gameObject()->name << ": bullet template has no ShellControllerHowitzer; shots skipped");
    warnedBullet = true;
    bv::Destroy(shell);
    return;
  }
  bulletsFire = shell;
  if (auto* body = shell->GetComponent<bv::Rigidbody2D>()) body->AddForce(force);
  artillery->shellParent = gun;
  if (circle) {
    const bv::Vector3 p = muzzle->position();
    circle->transform()->SetPosition(bv::Vector3(p.x * speed, p.y * speed, p.z * speed));
  }
  timerReload = 0;
}
