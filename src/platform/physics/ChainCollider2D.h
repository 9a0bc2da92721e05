#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace bv {

// A one-sided outline: solid lies on the left of the walk, so a counter-clockwise loop is
// solid inside. Open chains continue past their ends towards the ghost points when given, so a
// wheel does not bump where two chains meet. A chain has no inside of its own for point tests.
class ChainCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  bool closed() const { return closed_; }
  void SetPoints(std::vector<Vector2> points, bool closed = false);
  // Open chains only; without them the chain runs straight on past its ends.
  void SetGhosts(Vector2 previous, Vector2 next);
  void ClearGhosts();

  void Fields(FieldVisitor& v) override;

 protected:
  void BuildShapes(ShapeBuilder& builder) const override;

 private:
  std::vector<Vector2> points_;
  bool closed_ = false;
  bool useGhosts_ = false;
  Vector2 ghostPrevious_;
  Vector2 ghostNext_;
};

}  // namespace bv
