/*
 * Samples points along a planned shot in order and stops at the first that touches a collider. The
 * answer is left in isVisibleTank, so a gunner calls ShowAimingTip and then reads IsVisibleTank
 * before another gunner's call through the shared instance overwrites it. On the way it may move
 * the incoming-shell marker onto the player's tank.
 */
#include "enemies/AimTipsEnemyTank.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/AimTips.h"
#include "player/TankAiming.h"
#include "player/WarningShellController.h"

BV_COMPONENT(AimTipsEnemyTank);

void AimTipsEnemyTank::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("numOfTrajectoryPoints", numOfTrajectoryPoints);
  v("TrajectoryPointTemplate", TrajectoryPointTemplate);
}

void AimTipsEnemyTank::Awake() { instance = this; }

void AimTipsEnemyTank::Start() {
  show_trajectory = true;
  // Without a template, or when no copy comes back, a bare object takes its place, so the list
  // gets one entry per point.
  for (int i = 0; i < numOfTrajectoryPoints; ++i) {
    bv::GameObject* point =
        TrajectoryPointTemplate ? bv::Instantiate(TrajectoryPointTemplate, transform()) : nullptr;
    if (!point) {
      point = bv::GameObject::Create("EnemyProbePoint");
      point->transform()->SetParent(transform(), false);
    }
    // The probe is the gunner's thought, not something the player sees.
    if (auto* r = point->GetComponent<bv::SpriteRenderer>()) r->visible = false;
    point->SetActive(false);
    trajectoryPoints.push_back(point);
  }
}

bool AimTipsEnemyTank::IsBlockingTag(const std::string& tag) {
  return tag == "wood" || tag == "Enemy" || tag == "EnemyDogface" || tag == "Howitzer";
}

bool AimTipsEnemyTank::IsPlayerTank(bv::GameObject* go) {
  TankAiming* player = TankAiming::Instance.Get();
  // Comparing roots also catches colliders on child parts that do not carry the Player tag
  // themselves.
  if (player && go->transform()->root() == player->transform()->root()) return true;
  return go->CompareTag("Player");
}

void AimTipsEnemyTank::ShowAimingTip(bv::Vector2 /*pos*/, float /*distance*/,
                                     bv::Vector2 /*direction*/, bv::Vector3 arrow_pos,
                                     bv::Vector3 force) {
  if (show_trajectory) ShowTrajectoryPoints(arrow_pos, force);
}

void AimTipsEnemyTank::ShowTrajectoryPoints(bv::Vector3 start, bv::Vector3 force) {
  // Start leaves the points inactive; the first probe switches them on and the flag keeps later
  // probes from repeating it.
  if (!is_TrajectoryPoints_active) {
    for (auto& point : trajectoryPoints)
      if (point) point->SetActive(true);
    is_TrajectoryPoints_active = true;
  }
  // A force of (4000, 2000) gives a launch speed of (20, 10).
  const bv::Vector2 v = bv::Vector2(force) / kForceDivisor;
  start_pos = start;
  // Cleared first, so a blocked shot, or one that meets nothing within the sampled points, reads
  // false.
  isVisibleTank = false;
  for (int i = 0; i < numOfTrajectoryPoints; ++i) {
    const bv::Vector3 p = AimTips::PointAt(start, v, i);
    // Moving the object is a by-product: the test below uses p, so a missing point object does not
    // stop the probe.
    if (i < static_cast<int>(trajectoryPoints.size()) && trajectoryPoints[i])
      trajectoryPoints[i]->transform()->SetPosition(p);
    // Every collider at the point counts: wood behind the gunner's own sight still blocks.
    const std::vector<bv::RaycastHit2D> hits =
        bv::Physics2D::RaycastAll(bv::Vector2(p), bv::Vector2(1, 0), 0);
    if (hits.empty()) continue;
    // One blocking collider at this point outweighs whatever else is there, even the player's
    // tank.
    for (const bv::RaycastHit2D& hit : hits)
      if (IsBlockingTag(hit.collider->gameObject()->tag)) return;
    // True for any unblocked collider, ground included, not just the player's tank.
    isVisibleTank = true;
    // The marker wants where the shot meets the player's tank; the gunner's own sight or the
    // ground says nothing about that.
    if (WarningShellController::Instance) {
      for (const bv::RaycastHit2D& hit : hits) {
        if (IsPlayerTank(hit.collider->gameObject())) {
          WarningShellController::Instance->PositionAim(hit.collider->transform()->position());
          break;
        }
      }
    }
    return;
  }
}
