#include "player/KeyboardAim.h"

#include <cmath>

#include "platform/engine/Math.h"
#include "player/AimTips.h"
#include "player/TankAiming.h"

namespace {
// Longer than the swipe's clamp of 6 pixels: the key aim always shoots at full power.
constexpr float kPull = 100;
}  // namespace

void KeyboardAim::Apply(TankAiming& aiming) {
  if (!aimed) {
    angle = aiming.ClampAngle((aiming.angleGunMin + aiming.angleGunMax) / 2 - 180);
    aimed = true;
  }
  angle = aiming.ClampAngle(angle);
  const float r = angle * bv::Mathf::Deg2Rad;
  // The swipe is a slingshot: the finger pulls back opposite the shot.
  aiming.startPositionGun = bv::Vector3(0, 0, 0);
  aiming.endPositionGun = bv::Vector3(-std::cos(r) * kPull, -std::sin(r) * kPull, 0);
  aiming.RotateAimingBlog();
}

void KeyboardAim::Turn(TankAiming& aiming, float degrees) {
  if (!aimed) Apply(aiming);
  angle += degrees;
  Apply(aiming);
}

void KeyboardAim::Fire(TankAiming& aiming) {
  if (!aimed || aiming.vDistance.sqrMagnitude() == 0) Apply(aiming);
  aiming.LunchShell();
  if (AimTips::instance && AimTips::instance->is_TrajectoryPoints_active)
    AimTips::instance->DeactivateTrajectoryPoints();
}
