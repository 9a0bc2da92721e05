/*
 * Holds one radius and builds one circle from it, centred on the local origin; setting an equal
 * radius returns early and keeps the present fixtures and contacts.
 */
#include "platform/physics/CircleCollider2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/ShapeBuilder.h"

namespace bv {

BV_COMPONENT(CircleCollider2D);

void CircleCollider2D::SetRadius(float r) {
  if (r == radius_) return;
  radius_ = r;
  ShapeChanged();
}

void CircleCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("radius", radius_);
}

void CircleCollider2D::BuildShapes(ShapeBuilder& builder) const {
  builder.AddCircle({0, 0}, radius_);
}

}  // namespace bv
