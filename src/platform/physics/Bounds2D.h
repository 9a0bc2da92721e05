/*
 * Keeps a box as two corners, with min at or below max on both axes, and derives the rest on
 * demand.
 */
#pragma once
#include "platform/engine/Math.h"

namespace bv {

// An axis-aligned box in world units.
struct Bounds2D {
  Vector2 min;
  Vector2 max;

  Vector2 center() const { return (min + max) * 0.5f; }
  Vector2 size() const { return max - min; }
  Vector2 extents() const { return size() * 0.5f; }
  bool Contains(Vector2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  // Touching edges count: x ranges 0 to 1 and 1 to 2 meet.
  bool Intersects(const Bounds2D& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  // Takes in any gap too: x ranges 0 to 1 and 2 to 3 give 0 to 3.
  void Encapsulate(const Bounds2D& o) {
    min = {std::min(min.x, o.min.x), std::min(min.y, o.min.y)};
    max = {std::max(max.x, o.max.x), std::max(max.y, o.max.y)};
  }
};

}  // namespace bv
