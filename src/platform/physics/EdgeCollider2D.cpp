/*
 * Feeds a polyline to the shape builder as separate edges, and each setter reports the change
 * through ShapeChanged.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/ShapeBuilder.h"

namespace bv {

BV_COMPONENT(EdgeCollider2D);

void EdgeCollider2D::SetPoints(std::vector<Vector2> points, bool closed) {
  points_ = std::move(points);
  closed_ = closed;
  ShapeChanged();
}

void EdgeCollider2D::SetEdgeRadius(float r) {
  edgeRadius_ = r;
  ShapeChanged();
}

void EdgeCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("points", points_);
  v("closed", closed_);
  v("edgeRadius", edgeRadius_);
}

void EdgeCollider2D::BuildShapes(ShapeBuilder& builder) const {
  size_t n = points_.size();
  // Testing i + 1 < n instead of i < n - 1 keeps an empty list from wrapping the unsigned count.
  for (size_t i = 0; i + 1 < n; ++i) builder.AddEdge(points_[i], points_[i + 1], edgeRadius_);
  // With two points the closing edge would only repeat the first one.
  if (closed_ && n >= 3) builder.AddEdge(points_[n - 1], points_[0], edgeRadius_);
}

}  // namespace bv
