/*
 * Aims the gun from a swipe and launches shells with a matching force. RotateAimingBlog reduces
 * the swipe to a direction and a capped length, Rotating turns these into the gun angle,
 * directionVector and the aiming tip, and LunchShell later fires with the stored values.
 * LaunchAlong holds the launch steps and takes its direction and power as arguments. Start hands
 * this tank's parts to the movement controller and the camera before it raises RepairTank, so a
 * replacement tank takes over from the old one.
 */
#include "player/TankAiming.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraController.h"
#include "camera/CameraShell.h"
#include "catalogue/TanksManagers.h"
#include "combat/ShellController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/AimTips.h"
#include "player/AmmunationController.h"
#include "player/MoveTanksController.h"
#include "settings/SettingsManager.h"

BV_COMPONENT(TankAiming);
BV_METHOD(TankAiming, LunchShell);
BV_METHOD(TankAiming, AddMassWhell);

void TankAiming::Repair::Subscribe(const void* owner, std::function<void()> handler) {
  handlers.emplace_back(owner, std::move(handler));
}

void TankAiming::Repair::Unsubscribe(const void* owner) {
  std::erase_if(handlers, [owner](const auto& h) { return h.first == owner; });
}

void TankAiming::Repair::Invoke() {
  // Handlers may subscribe or unsubscribe while running, so the loop walks a copy; one removed
  // midway still runs this time.
  auto snapshot = handlers;
  for (auto& h : snapshot)
    if (h.second) h.second();
}

void TankAiming::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("gun", gun);
  v("pointStart", pointStart);
  v("Tank", Tank);
  v("TankMain", TankMain);
  v("TankDestroy", TankDestroy);
  v("Area1", Area1);
  v("Area2", Area2);
  v("wheel", wheel);
  v("track", track);
  v("bullets", bullets);
  v("koefGunAcc", koefGunAcc);
  v("angleGunMin", angleGunMin);
  v("angleGunMax", angleGunMax);
}

void TankAiming::Awake() {
  Instance = this;
  camController = CameraController::Main();
  if (TanksManagers::Instance) {
    const auto& c = TanksManagers::Instance->tankCharacteristics;
    attack = static_cast<float>(c.attack);
    // A higher characteristic means less spread: 50 gives -0.1 + 0.2 = 0.1, and from 100 up the
    // result is held at 0.
    accuracy = static_cast<float>(c.accuracy) / -500.0f + 0.2f;
  } else {
    accuracy = 0.2f;
  }
  if (accuracy <= 0) accuracy = 0;
}

void TankAiming::Start() {
  ammunation = AmmunationController::instance;
  if (MoveTanksController* move = MoveTanksController::Instance.Get()) {
    move->Tank = TankDestroy;
    move->Area1 = Area1;
    move->Area2 = Area2;
    move->Gun = gun;
    move->Wheel = wheel;
    move->Track = track;
  }
  if (!camController) camController = CameraController::Main();
  if (camController) camController->tank = gameObject();
  // Last, so whoever listens finds the movement controller and the camera on this tank.
  RepairTank.Invoke();
}

void TankAiming::RotateAimingBlog() {
  if (camController) camController->isVisible = false;
  fingerVector = startPositionGun - endPositionGun;
  if (fingerVector == previous_fingerVector) return;
  fingerVector = fingerVector.normalized();
  // Drag beyond 6 units adds no power: a swipe of length 10 counts as 6.
  bv::Vector2 drag = bv::Vector2::ClampMagnitude(startPositionGun - endPositionGun, 6);
  vDistance = bv::Vector3(drag.x, drag.y, 0);
  // Tanks below attack 71 cannot train the gun by swipe.
  if (attack < 71) return;
  Rotating();
  previous_fingerVector = fingerVector;
}

float TankAiming::ClampAngle(float theta) const {
  // With the default limits 180 and 250 and a level body the range is 0 to 70 degrees, so 90
  // becomes 70; a body rotated by 10 shifts it to 10 to 80.
  float z = TankMain ? TankMain->transform()->rotation() : 0;
  if (theta > angleGunMax + z - 180) {
    theta = angleGunMax + z - 180;
  } else if (theta < angleGunMin + z - 180) {
    theta = angleGunMin + z - 180;
  }
  return theta;
}

float TankAiming::GunQz() const {
  // Without a gun, 1 leaves the angle undivided in DirectionFor.
  if (!gun) return 1;
  float phi = gun->transform()->localRotation() * bv::Mathf::Deg2Rad;
  return std::sin(phi / 2);
}

bv::Vector3 TankAiming::DirectionFor(float degrees, bv::Vector3 previous) const {
  float qz = GunQz();
  float x = std::cos(degrees * 0.017453292f / qz);
  // A gun square to its parent gives qz 0 and no usable x: keep the last direction.
  if (qz == 0 || !std::isfinite(x)) return previous;
  // At qz 0.5 an angle of 30 gives (cos 60, sin 30) = (0.5, 0.5), so the vector is not always of
  // unit length.
  return {x, std::sin(degrees * 0.017453292f), 0};
}

void TankAiming::Rotating() {
  float theta = std::atan2(fingerVector.y, fingerVector.x) * 57.29578f;
  theta = ClampAngle(theta);
  angle = theta;
  // The gun must turn first, because DirectionFor reads its new local rotation through GunQz.
  if (gun) gun->transform()->SetRotation(theta + koefGunAcc);
  directionVector = DirectionFor(theta, directionVector);
  force = directionVector * vDistance.magnitude() * attack;
  if (SettingsManager::Instance && SettingsManager::Instance->aim && AimTips::instance &&
      pointStart) {
    bv::Vector3 muzzle = pointStart->transform()->position();
    AimTips::instance->ShowAimingTip(muzzle, 0, directionVector, muzzle, force);
  }
}

void TankAiming::LunchShell() {
  if (!ammunation) ammunation = AmmunationController::instance;
  AmmunationController* ammo = ammunation.Get();
  // Shell count and reload are checked here, not in LaunchAlong, so another caller has to check
  // them itself.
  if (!ammo || ammo->CountShell() <= 0 || ammo->isReload()) return;
  LaunchAlong(directionVector, vDistance.magnitude(), attack, false);
}

void TankAiming::LaunchAlong(bv::Vector3 direction, float power, float shotAttack,
                             bool keepRightward) {
  AmmunationController* ammo = ammunation ? ammunation.Get() : AmmunationController::instance.Get();
  if (!ammo) return;
  bv::Vector3 at = pointStart ? pointStart->transform()->position() : transform()->position();
  float rot = pointStart ? pointStart->transform()->rotation() : transform()->rotation();
  bv::GameObject* shell = bv::Instantiate(bullets, at, rot);
  bulletInstance = shell;
  if (shell) {
    if (auto* sc = shell->GetComponent<ShellController>()) {
      sc->damage = ammo->DamageShell();
      sc->explosionRadius = ammo->ExplosionRadiusShell();
    }
  }
  // One coin decides the sign of both spread components.
  float v = bv::Random::value();
  // With accuracy 0.1 and direction (1, 0), x ends between 0.9 and 1.1 and y between -0.1 and 0.1,
  // both shifted the same way.
  float rx = bv::Random::Range(0.0f, accuracy);
  float ry = bv::Random::Range(0.0f, accuracy);
  bv::Vector3 d =
      v <= 0.5f ? direction + bv::Vector3(rx, ry, 0) : direction - bv::Vector3(rx, ry, 0);
  force = d * power * shotAttack;
  // The whole vector is turned, so (-3, 4) becomes (3, -4); the recoil below then uses the turned
  // force.
  if (keepRightward && force.x < 0) force = -force;
  if (shell && CameraShell::Instance) CameraShell::Instance->CameraView(shell);
  if (Tank) {
    if (auto* body = Tank->GetComponent<bv::Rigidbody2D>())
      body->AddForce(-5.0f * bv::Vector2(force));
  }
  if (shell) {
    if (auto* body = shell->GetComponent<bv::Rigidbody2D>()) body->AddForce(force);
  }
  ammo->Fire();
}

void TankAiming::AddMassWhell() {
  for (auto& w : wheel) {
    if (!w) continue;
    if (auto* body = w->GetComponent<bv::Rigidbody2D>()) body->SetMass(20);
  }
}
