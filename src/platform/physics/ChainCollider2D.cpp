/*
 * Stores an outline with optional ghost points and hands both to the shape builder; each setter
 * rebuilds the fixtures without comparing old and new values, so callers should avoid redundant
 * calls.
 */
#include "platform/physics/ChainCollider2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/ShapeBuilder.h"

namespace bv {

BV_COMPONENT(ChainCollider2D);

void ChainCollider2D::SetPoints(std::vector<Vector2> points, bool closed) {
  points_ = std::move(points);
  closed_ = closed;
  ShapeChanged();
}

void ChainCollider2D::SetGhosts(Vector2 previous, Vector2 next) {
  useGhosts_ = true;
  ghostPrevious_ = previous;
  ghostNext_ = next;
  ShapeChanged();
}

void ChainCollider2D::ClearGhosts() {
  // Only the flag is cleared: the two points keep their values but BuildShapes no longer passes
  // them on.
  useGhosts_ = false;
  ShapeChanged();
}

void ChainCollider2D::Fields(FieldVisitor& v) {
  Collider2D::Fields(v);
  v("points", points_);
  v("closed", closed_);
  v("useGhosts", useGhosts_);
  v("ghostPrevious", ghostPrevious_);
  v("ghostNext", ghostNext_);
}

void ChainCollider2D::BuildShapes(ShapeBuilder& builder) const {
  if (useGhosts_) {
    builder.AddChain(points_, closed_, &ghostPrevious_, &ghostNext_);
  } else {
    builder.AddChain(points_, closed_);
  }
}

}  // namespace bv
