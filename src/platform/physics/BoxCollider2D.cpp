/*
 * Holds a box's size and edge radius and has the base class rebuild the fixtures when either one
 * changes.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/ShapeBuilder.h"

namespace bv {

BV_COMPONENT(BoxCollider2D);

void BoxCollider2D::SetSize(Vector2 size) {
  // A rebuild replaces the fixtures and their contacts, so setting the same size again must not
  // cause one.
  if (size.x == size_.x && size.y == size_.y) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float r) {
  if (r == edgeRadius_) return;
  edgeRadius_ = r;
  ShapeChanged();
}

void BoxCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("size", size_);
  v("edgeRadius", edgeRadius_);
}

void BoxCollider2D::BuildShapes(ShapeBuilder& builder) const {
  builder.AddBox({0, 0}, size_, edgeRadius_);
}

}  // namespace bv
