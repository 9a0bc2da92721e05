/*
 * Follows a predicted shot point by point and reports whether the first thing it touches is tagged
 * as the player. Start makes the hidden points, and ShowAimingTip moves them along the curve from
 * AimTips::PointAt. The answer stays in isVisibleTank and hitPosition until the next call, and a
 * hit is also passed to the warning controller if there is one.
 */
#include "player/AimTips1.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/AimTips.h"
#include "player/WarningShellController.h"

BV_COMPONENT(AimTips1);

namespace {
// Turns force into launch speed: 2000 gives 10.
constexpr float kProbeDivisor = 200;
}

void AimTips1::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("numOfTrajectoryPoints", numOfTrajectoryPoints);
  v("TrajectoryPointTemplate", TrajectoryPointTemplate);
}

void AimTips1::Awake() { instance = this; }

void AimTips1::Start() {
  show_trajectory = true;
  for (int i = 0; i < numOfTrajectoryPoints; ++i) {
    bv::GameObject* dot =
        TrajectoryPointTemplate ? bv::Instantiate(TrajectoryPointTemplate, transform()) : nullptr;
    if (!dot) {
      dot = bv::GameObject::Create("ProbePoint");
      dot->transform()->SetParent(transform(), false);
    }
    if (auto* r = dot->GetComponent<bv::SpriteRenderer>()) r->visible = false;
    dot->SetActive(false);
    trajectoryPoints.push_back(dot);
  }
}

void AimTips1::ShowAimingTip(bv::Vector2 /*pos*/, float distance, bv::Vector2 direction,
                             bv::Vector3 arrow_pos, bv::Vector3 force) {
  if (!show_trajectory) return;
  bv::Vector2 v = bv::Vector2(force) / kProbeDivisor;
  start_pos = arrow_pos;
  // Cleared first, so a path that meets nothing reports false.
  isVisibleTank = false;
  const int n = std::min<int>(numOfTrajectoryPoints, static_cast<int>(trajectoryPoints.size()));
  for (int i = 0; i < n; ++i) {
    bv::Vector3 p = AimTips::PointAt(arrow_pos, v, i);
    if (trajectoryPoints[i]) trajectoryPoints[i]->transform()->SetPosition(p);
    bv::RaycastHit2D hit = bv::Physics2D::Raycast(bv::Vector2(p), bv::Vector2(1, 0), 0);
    if (!hit) continue;
    if (hit.collider->CompareTag("Player")) {
      isVisibleTank = true;
      // This is the position of the collider's object, not the point where the path touched it.
      hitPosition = hit.collider->transform()->position();
      if (WarningShellController::Instance)
        WarningShellController::Instance->PositionAim(hitPosition);
    }
    // Whatever is hit first ends the path, so an obstacle in front hides the tank behind it.
    break;
  }
  previous_directionVector = direction;
  previous_distance = distance;
}
