/*
 * Keeps the outline in local units and passes it whole to ShapeBuilder, which maps and splits it;
 * new points take effect through ShapeChanged.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/ShapeBuilder.h"

namespace bv {

BV_COMPONENT(PolygonCollider2D);

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("points", points_);
}

void PolygonCollider2D::BuildShapes(ShapeBuilder& builder) const { builder.AddPolygon(points_); }

}  // namespace bv
