#include "app/AimPlanner.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Transform.h"
#include "platform/kits/DestructibleSprite.h"
#include "platform/physics/Physics2D.h"
#include "player/AimTips.h"
#include "player/TankAiming.h"

namespace bv {

namespace {
constexpr int kPathPoints = 600;
constexpr float kStep = 0.25f;

// The distance from p to the segment a-b: a full-power path's dots lie a metre apart.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  const float t =
      len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0;
  return (a + ab * t - p).magnitude();
}

struct Path {
  float miss = 1e9f;
  bool over = false;  // passes above the aim point at its x
};

// How the previewed path from `muzzle` at launch speed v meets `aim`.
Path Follow(Vector3 muzzle, Vector2 v, Vector2 aim) {
  Path path;
  Vector2 last(muzzle);
  const float side = aim.x >= muzzle.x ? 1.0f : -1.0f;
  for (int i = 0; i < kPathPoints; ++i) {
    const Vector2 p(AimTips::PointAt(muzzle, v, i));
    path.miss = std::min(path.miss, i == 0 ? (p - aim).magnitude() : SegmentDistance(aim, last, p));
    // Its height where it passes the aim point's x.
    if ((last.x - aim.x) * side <= 0 && (p.x - aim.x) * side > 0) {
      const float t = (aim.x - last.x) / (p.x - last.x);
      path.over = last.y + (p.y - last.y) * t > aim.y;
    }
    last = p;
    // Falling below the target's level past it: the rest of the path only moves away.
    if (p.y < aim.y - 10) break;
  }
  return path;
}
// The path as the preview draws it, cut where it first touches something: true when that is
// at the aim point (the target itself, or something right by it), not a hill on the way.
bool Clear(Vector3 muzzle, Vector2 v, Vector2 aim) {
  const int sight = Layers::NameToLayer("EnemySight");
  const unsigned mask = Physics2D::DefaultRaycastLayers & ~(sight >= 0 ? 1u << sight : 0u);
  Vector2 last(muzzle);
  for (int i = 0; i < kPathPoints; ++i) {
    const Vector2 p(AimTips::PointAt(muzzle, v, i));
    // Clear of the tank's own hull first.
    if ((p - Vector2(muzzle)).magnitude() > 1.5f) {
      if (RaycastHit2D hit = Physics2D::Linecast(last, p, mask)) {
        // Ground on the way stops it; a crate or a barrel by the target is worth hitting too.
        const bool ground = dynamic_cast<DestructibleSprite*>(hit.collider) != nullptr;
        return (hit.point - aim).magnitude() < (ground ? 2.0f : 6.0f);
      }
    }
    if ((p - aim).magnitude() < AimPlanner::kTolerance) return true;
    last = p;
    if (p.y < aim.y - 10) break;
  }
  return true;
}
}  // namespace

AimPlanner::Pose AimPlanner::Current() {
  Pose pose;
  TankAiming* me = TankAiming::Instance.Get();
  if (!me || !me->pointStart) return pose;
  pose.valid = true;
  pose.muzzle = me->pointStart->transform()->position();
  pose.parentTurn =
      me->gun && me->gun->transform()->parent() ? me->gun->transform()->parent()->rotation() : 0;
  pose.bodyTurn = me->TankMain ? me->TankMain->transform()->rotation() : 0;
  return pose;
}

AimPlanner::Shot AimPlanner::Plan(Vector2 aimPoint, bool highArc) {
  return Plan(aimPoint, highArc, Current());
}

AimPlanner::Shot AimPlanner::Plan(Vector2 aimPoint, bool highArc, const Pose& pose) {
  Shot best;
  TankAiming* me = TankAiming::Instance.Get();
  if (!me || !pose.valid) return best;
  const Vector3 muzzle = pose.muzzle;
  const float calibrate = AimTips::instance ? AimTips::instance->calibrateAim : 320;
  const float parentTurn = pose.parentTurn;
  const float scale = kFullPower * me->attack / calibrate;
  // The launch spread adds one random sign times (0..accuracy, 0..accuracy) to the direction;
  // these stand for it when judging how a shot holds up.
  const float a = me->accuracy;
  const Vector2 spread[] = {{a, a},   {a, 0},  {0, a},  {a / 2, a / 2},
                            {-a, -a}, {-a, 0}, {0, -a}, {-a / 2, -a / 2}};
  float bestRobust = 1e9f;
  float lastClamped = 1e9f;
  bool anyOver = false;
  bool anyUnder = false;
  // The angle between the two arcs that reach a point: the low arc is below it, a lob above.
  const Vector2 to = aimPoint - Vector2(muzzle);
  const float split = 45 + 0.5f * std::atan2(to.y, std::fabs(to.x)) * Mathf::Rad2Deg;
  for (float wanted = -90; wanted <= 180; wanted += kStep) {
    // The gun's limits shifted by the body's turn, as TankAiming clamps the finger's angle.
    const float angle = std::clamp(
        wanted, me->angleGunMin + pose.bodyTurn - 180,
        std::max(me->angleGunMin + pose.bodyTurn - 180, me->angleGunMax + pose.bodyTurn - 180));
    if (angle == lastClamped) continue;
    lastClamped = angle;
    // The direction as TankAiming builds it once the gun has turned to this angle.
    const float local = std::fmod(angle + me->koefGunAcc - parentTurn + 720.0f, 360.0f);
    const float qz = std::sin(local * Mathf::Deg2Rad / 2);
    if (qz == 0) continue;
    const Vector2 dir(std::cos(angle * 0.017453292f / qz), std::sin(angle * 0.017453292f));
    if (!std::isfinite(dir.x)) continue;
    // The angle above the horizon towards the target's side (the clamp can give 352 for -8).
    const float turned = std::remainder(angle, 360.0f);
    const float elevation = to.x >= 0 ? turned : 180 - turned;
    if ((elevation > split) != highArc) continue;
    const Path path = Follow(muzzle, dir * scale, aimPoint);
    (path.over ? anyOver : anyUnder) = true;
    // What the preview shows stopping on a hill on the way is no shot at all.
    if (path.miss <= kFallback && !Clear(muzzle, dir * scale, aimPoint)) {
      best.blocked = true;
      continue;
    }
    if (path.miss > kTolerance) {
      if (best.miss > kTolerance && path.miss < best.miss)
        best = {angle, path.miss, best.reach, best.blocked, 1e9f};
      continue;
    }
    // Of the shots that arrive, take the one the spread throws off least.
    float robust = 0;
    for (const Vector2& s : spread) robust += Follow(muzzle, (dir + s) * scale, aimPoint).miss;
    if (robust < bestRobust) {
      bestRobust = robust;
      best = {angle, path.miss, Reach::Arrives, best.blocked, robust / 8};
    }
  }
  // Every angle sails over it: too close for a full-power shot. Else it falls short.
  if (best.reach != Reach::Arrives)
    best.reach = anyOver && !anyUnder ? Reach::TooClose : Reach::TooFar;
  return best;
}

}  // namespace bv
