#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace bv {

// A line through the points that collides from both sides; closed joins the last point back
// to the first.
class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points, bool closed = false);
  bool closed() const { return closed_; }
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float r);

  void Fields(FieldVisitor& v) override;

 protected:
  void BuildShapes(ShapeBuilder& builder) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
  bool closed_ = false;
  float edgeRadius_ = 0;
};

}  // namespace bv
