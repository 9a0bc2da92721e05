/*
 * Previews a shot as a row of dots that Start creates once and later calls move and switch on or
 * off. ShowAimingTip checks the player's setting, ShowTrajectory drops repeated aims and turns
 * force into velocity, and PlaceDots puts the dots on the parabola given by PointAt until one
 * touches something. Releasing the mouse button hides the row.
 */
#include "player/AimTips.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "settings/SettingsManager.h"

BV_COMPONENT(AimTips);
BV_METHOD(AimTips, DeactivateTrajectoryPoints);

namespace {
// A dot of its own when the scene gives no template: a small white circle.
bv::GameObject* MakeDot(bv::Transform* parent) {
  bv::GameObject* dot = bv::GameObject::Create("TrajectoryPoint");
  dot->transform()->SetParent(parent, false);
  auto* r = dot->AddComponent<bv::SpriteRenderer>();
  r->shape = bv::SpriteShape::Circle;
  r->radius = 0.22f;
  r->sortingOrder = 50;
  return dot;
}
}  // namespace

void AimTips::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("numOfTrajectoryPoints", numOfTrajectoryPoints);
  v("TrajectoryPointTemplate", TrajectoryPointTemplate);
  v("calibrateAim", calibrateAim);
}

void AimTips::Awake() { instance = this; }

void AimTips::Start() {
  show_trajectory = true;
  for (int i = 0; i < numOfTrajectoryPoints; ++i) {
    bv::GameObject* dot = TrajectoryPointTemplate
                              ? bv::Instantiate(TrajectoryPointTemplate, transform())
                              : MakeDot(transform());
    // Instantiating the template may yield nothing, and the code below needs a dot.
    if (!dot) dot = MakeDot(transform());
    // Later dots fade and shrink: the far end of the path is the least certain.
    float k = numOfTrajectoryPoints > 1
                  ? static_cast<float>(i) / static_cast<float>(numOfTrajectoryPoints - 1)
                  : 0;
    // k runs from 0 at the first dot to 1 at the last. With ten dots the last keeps a quarter of
    // its alpha and 0.6 of its size, and a single dot keeps both in full.
    for (auto* r : dot->GetComponentsInChildren<bv::SpriteRenderer>(true))
      r->color.a *= 1.0f - 0.75f * k;
    dot->transform()->SetLocalScale(bv::Vector3(1 - 0.4f * k, 1 - 0.4f * k, 1));
    dot->SetActive(false);
    trajectoryPoints.push_back(dot);
  }
}

void AimTips::Update() {
  if (bv::Input::GetMouseButtonUp(0) && is_TrajectoryPoints_active) DeactivateTrajectoryPoints();
}

void AimTips::ShowAimingTip(bv::Vector2 /*pos*/, float distance, bv::Vector2 direction,
                            bv::Vector3 arrow_pos, bv::Vector3 force) {
  bool aim = SettingsManager::Instance && SettingsManager::Instance->aim;
  if (aim && show_trajectory) ShowTrajectory(distance, direction, arrow_pos, force);
}

void AimTips::ShowTrajectory(float distance, bv::Vector2 direction, bv::Vector3 arrow_pos,
                             bv::Vector3 force) {
  if (!show_trajectory) return;
  // Only a new direction redraws; a change of force alone does not.
  if (direction == previous_directionVector && distance == previous_distance) return;
  if (!is_TrajectoryPoints_active) {
    for (auto& dot : trajectoryPoints)
      if (dot) dot->SetActive(true);
    is_TrajectoryPoints_active = true;
  }
  // calibrateAim must not be 0. At 320, a force of 3200 becomes a speed of 10.
  bv::Vector2 v = bv::Vector2(force) / calibrateAim;
  start_pos = arrow_pos;
  PlaceDots(arrow_pos, v);
  previous_directionVector = direction;
  previous_distance = distance;
}

// Splits v into speed and angle and applies constant gravity, taken as pointing down because just
// its magnitude is used. Dot 0 already lies 0.1 s along the path and each next one 0.05 s further.
// For v = (10, 0) and gravity 10, dot 2 has t = 0.2 and sits 2 to the right and 0.2 below the
// start.
bv::Vector3 AimTips::PointAt(bv::Vector3 start, bv::Vector2 v, int i) {
  float s = v.magnitude();
  float theta = std::atan2(v.y, v.x);
  float g = bv::Physics2D::gravity().magnitude();
  float t = 0.1f + 0.05f * static_cast<float>(i);
  return {start.x + s * t * std::cos(theta), start.y + s * t * std::sin(theta) - 0.5f * g * t * t,
          2};
}

// The enemy gunners' sight zones are probes of their own, not things a shell meets.
static unsigned ProbeMask() {
  // A negative index means no such layer, and shifting by it would be undefined, so the mask then
  // stays whole.
  int sight = bv::Layers::NameToLayer("EnemySight");
  return bv::Physics2D::DefaultRaycastLayers & ~(sight >= 0 ? 1u << sight : 0u);
}

void AimTips::PlaceDots(bv::Vector3 start, bv::Vector2 v) {
  // The count is a public field and can differ from the number of dots Start made.
  const int n = std::min<int>(numOfTrajectoryPoints, static_cast<int>(trajectoryPoints.size()));
  for (int i = 0; i < n; ++i) {
    bv::Vector3 p = PointAt(start, v, i);
    bv::GameObject* dot = trajectoryPoints[i].Get();
    if (dot) dot->transform()->SetPosition(p);
    // With length 0 the ray tests the point itself, so its direction has no effect. An obstacle
    // lying between two dots goes unnoticed.
    bv::RaycastHit2D hit =
        bv::Physics2D::Raycast(bv::Vector2(p), bv::Vector2(1, 0), 0, ProbeMask());
    // An earlier, shorter path may have hidden this dot.
    if (dot) dot->SetActive(true);
    if (hit) {
      // The path ends inside something: hide this dot and the rest.
      for (int k = i; k < static_cast<int>(trajectoryPoints.size()); ++k)
        if (trajectoryPoints[k]) trajectoryPoints[k]->SetActive(false);
      return;
    }
  }
}

void AimTips::DeactivateTrajectoryPoints() {
  for (auto& dot : trajectoryPoints)
    if (dot) dot->SetActive(false);
  is_TrajectoryPoints_active = false;
}
