/*
 * Turns the distance from the object to a given point into a radial force on the body, then
 * applies drag.
 */
#include "platform/physics/PointEffector2D.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody2D.h"

namespace bv {

BV_COMPONENT(PointEffector2D);

void PointEffector2D::Fields(FieldVisitor& v) {
  Effector2D::Fields(v);
  v("forceMode", forceMode_);
  v("distanceScale", distanceScale_);
}

void PointEffector2D::Push(Rigidbody2D& body, Collider2D& /*collider*/, Vector2 point, float dt) {
  Vector2 away = point - Vector2(transform()->position());
  float distance = away.magnitude();
  // Dead centre has no direction to push in.
  if (distance > 1e-6f) {
    float magnitude = Vary(forceMagnitude_, forceVariation_);
    // The floor of 0.1 caps the gain near the centre at 10 times for InverseLinear and 100 times
    // for InverseSquared.
    float scaled = std::max(distance * distanceScale_, 0.1f);
    if (forceMode_ == EffectorForceMode2D::InverseLinear) magnitude /= scaled;
    if (forceMode_ == EffectorForceMode2D::InverseSquared) magnitude /= scaled * scaled;
    // Dividing by distance makes away a unit vector: magnitude 32 at distance 4, InverseSquared
    // and scale 1, gives a force of 2.
    Vector2 force = away * (magnitude / distance);
    if (TargetsColliders()) {
      body.AddForceAtPosition(force, point);
    } else {
      body.AddForce(force);
    }
  }
  ApplyDrag(body, drag_, angularDrag_, dt);
}

}  // namespace bv
