/*
 * Spawns one shot per call, at the release point if set and otherwise at the plane, then gives it
 * a velocity and rotation taken from the plane's current heading.
 */
#include "enemies/AirPlaneAiming.h"

#include <cmath>

#include "enemies/AirPlaneController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody2D.h"

BV_COMPONENT(AirPlaneAiming);

namespace {
constexpr float kDeg = 57.29578f;
}

void AirPlaneAiming::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("airController", airController);
  v("startPoint1", startPoint1);
  v("bullet", bullet);
  v("speedBullet", speedBullet);
}

void AirPlaneAiming::Awake() {
  if (!airController) airController = GetComponent<AirPlaneController>();
}

void AirPlaneAiming::Fire() {
  if (!airController) return;
  bv::Transform* plane = airController->transform();
  const bv::Vector3 at = startPoint1 ? startPoint1->transform()->position() : plane->position();
  bv::GameObject* shot = bv::Instantiate(bullet, at, 0);
  if (!shot) return;
  const bool bomb = airController->typeBullet == typesBullet::bomb;
  // The plane's nose lies along its own -x, hence the minus: at rotation 0 a rocket leaves to the
  // left and a bomb straight down.
  const bv::Vector2 axis = -(bomb ? plane->up() : plane->right());
  if (auto* body = shot->GetComponent<bv::Rigidbody2D>()) body->SetVelocity(axis * speedBullet);
  // Rockets fly nose first along +x, bombs fall along -y; the copy's own axis follows.
  const float heading = std::atan2(axis.y, axis.x) * kDeg;
  // For a plane at rotation 0 a bomb's heading is -90, so it is set to -180, which puts its own +y
  // along the fall.
  shot->transform()->SetRotation(bomb ? heading - 90 : heading);
}
