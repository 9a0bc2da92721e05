/*
 * Turns a stored angle into a world force on every push, so a relative angle follows the object's
 * current rotation, and applies drag after the force.
 */
#include "platform/physics/AreaEffector2D.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody2D.h"

namespace bv {

BV_COMPONENT(AreaEffector2D);

void AreaEffector2D::Fields(FieldVisitor& v) {
  Effector2D::Fields(v);
  v("forceAngle", forceAngle_);
  v("useGlobalAngle", useGlobalAngle_);
}

Vector2 AreaEffector2D::forceDirection() const {
  float angle = forceAngle_ + (useGlobalAngle_ || !transform() ? 0.0f : transform()->rotation());
  return Vector2::Rotate({1, 0}, angle);
}

void AreaEffector2D::SetForceDirection(Vector2 worldDirection) {
  // A zero vector has no direction; atan2 would return 0 for it and turn the push to the right.
  if (worldDirection.sqrMagnitude() <= 0) return;
  forceAngle_ = std::atan2(worldDirection.y, worldDirection.x) * Mathf::Rad2Deg;
  // The angle was measured in world space, so a relative reading would add the object's rotation
  // on top.
  useGlobalAngle_ = true;
}

void AreaEffector2D::Push(Rigidbody2D& body, Collider2D& /*collider*/, Vector2 point, float dt) {
  Vector2 force = forceDirection() * Vary(forceMagnitude_, forceVariation_);
  if (TargetsColliders()) {
    body.AddForceAtPosition(force, point);
  } else {
    body.AddForce(force);
  }
  ApplyDrag(body, drag_, angularDrag_, dt);
}

}  // namespace bv
