/*
 * Adapts the inherited firing cycle to a crew tied to a destructible piece. The base class still
 * does the timing, solving and probing, and calls back into the overrides here for the aim point,
 * the gun's rotation and the shell. The overrides that move the gun, launch or restart the cycle
 * first ask Destroyed, so a step already under way when the piece is lost has no effect.
 */
#include "enemies/EnemyAimingHowitzer.h"

#include <cmath>

#include "enemies/HpControllerHowitzer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody2D.h"

BV_COMPONENT(EnemyAimingHowitzer);
BV_METHOD(EnemyAimingHowitzer, StartShooting);
BV_METHOD(EnemyAimingHowitzer, FindAngleAndPower);
BV_METHOD(EnemyAimingHowitzer, LaunchingArrow);

namespace {
constexpr float kDeg = 57.29578f;
constexpr float kRad = 0.017453292f;
}  // namespace

void EnemyAimingHowitzer::Fields(bv::FieldVisitor& v) {
  // The inherited settings are visited only through this call.
  EnemyAiming::Fields(v);
  v("koefHowitzer", koefHowitzer);
  v("hpController", hpController);
}

void EnemyAimingHowitzer::Awake() {
  EnemyAiming::Awake();
  if (!hpController) hpController = gameObject()->GetComponentInParent<HpControllerHowitzer>();
}

// With no controller assigned or found the piece counts as intact, and the crew keeps firing.
bool EnemyAimingHowitzer::Destroyed() const { return hpController && hpController->isKilled; }

void EnemyAimingHowitzer::StartShooting() {
  // A wrecked piece has no crew left: the cycle ends here, and nothing already scheduled
  // can fire either.
  if (Destroyed()) {
    CancelInvoke();
    return;
  }
  EnemyAiming::StartShooting();
}

// A tank at height 3 is solved for as if it stood at -1. The target must not be null here.
bv::Vector2 EnemyAimingHowitzer::AimPoint() const {
  const bv::Vector3 t = target->transform()->position();
  return bv::Vector2(t.x, t.y - kAimBelow);
}

void EnemyAimingHowitzer::RotateHandsAndBow(float a) {
  if (!R_arm || Destroyed()) return;
  // The correction is subtracted, where the tank gunner adds it: for a = -30 the gun turns to
  // koefHowitzer - 17.5. The base Start sets k.
  R_arm->transform()->SetRotation(a + koefHowitzer - std::asin(k * std::sin(a * kRad)) * kDeg);
}

void EnemyAimingHowitzer::LaunchShell(bv::Transform* muzzle, bv::Vector2 force) {
  if (Destroyed()) return;
  // The shell takes the arm's local rotation plus half a turn, so 30 becomes 210; without an arm
  // it is 180.
  const float turn = (R_arm ? R_arm->transform()->localRotation() : 0) + 180;
  if (bv::GameObject* shell = bv::Instantiate(bullet, muzzle->position(), turn)) {
    if (auto* body = shell->GetComponent<bv::Rigidbody2D>()) body->AddForce(force);
  }
}
