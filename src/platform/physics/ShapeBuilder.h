#pragma once
#include <vector>

#include "platform/engine/Math.h"

class b2Body;
class b2Shape;

namespace bv {

class Collider2D;

// Turns the shapes a collider describes in its object's local units into fixtures of the body
// it belongs to: offset, scale and the collider's place relative to the body are applied here.
// Shapes too small for the physics are dropped.
class ShapeBuilder {
 public:
  void AddCircle(Vector2 center, float radius);
  void AddBox(Vector2 center, Vector2 size, float edgeRadius = 0);
  // Any simple polygon; concave ones and those with more than 8 corners are split.
  void AddPolygon(const std::vector<Vector2>& points, float edgeRadius = 0);
  // A two-sided segment.
  void AddEdge(Vector2 a, Vector2 b, float edgeRadius = 0);
  // One-sided: solid lies on the left of the walk. A loop closes on itself; an open chain uses
  // the ghost points beyond its ends (given, or straight on) so nothing catches on a seam.
  void AddChain(const std::vector<Vector2>& points, bool loop,
                const Vector2* ghostPrevious = nullptr, const Vector2* ghostNext = nullptr);

 private:
  friend class Collider2D;
  ShapeBuilder(Collider2D& collider, b2Body* body);
  Vector2 Map(Vector2 local) const;
  void AddFixture(const b2Shape& shape);

  Collider2D& collider_;
  b2Body* body_;
  // local (offset included) -> body frame: x' = a x + c y + tx, y' = b x + d y + ty
  float a_ = 1, b_ = 0, c_ = 0, d_ = 1, tx_ = 0, ty_ = 0;
  float radiusScale_ = 1;
  bool mirrored_ = false;
};

}  // namespace bv
