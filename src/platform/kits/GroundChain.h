#pragma once
#include <vector>

#include "platform/engine/Math.h"

namespace bv {

// One piece of ground outline in the sprite's local units, ready for a chain collider. Solid
// ground lies on the left of the walk, so the surface normal points to the right, into the
// air. No two consecutive points (nor the last and first of a closed chain) are closer than
// a fraction of a cell, which is far above the physics' welding distance.
struct GroundChain {
  std::vector<Vector2> points;
  // A closed chain is a loop and does not repeat its first point; an open one ends on a chunk
  // border, exactly where the neighbouring chunk's chain goes on.
  bool closed = false;
  // Open chains only: where the outline comes from before points.front() and goes after
  // points.back(), for the ghost vertices that keep a wheel from bumping at a chunk seam.
  Vector2 ghostPrevious;
  Vector2 ghostNext;

  bool operator==(const GroundChain&) const = default;
};

}  // namespace bv
