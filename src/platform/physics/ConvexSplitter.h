#pragma once
#include <vector>

#include "platform/engine/Math.h"

namespace bv {

// Splits a simple polygon into convex pieces small enough for a physics polygon: ear clipping,
// then neighbouring triangles merged back while the result stays convex and small.
class ConvexSplitter {
 public:
  // Counter-clockwise pieces of 3..maxVertices corners covering the polygon (either winding).
  // Corners closer than weld merge and straight-through corners go first. A self-crossing
  // outline falls back to its convex hull; nothing is returned when no area is left.
  static std::vector<std::vector<Vector2>> Split(std::vector<Vector2> polygon, int maxVertices = 8,
                                                 float weld = 0);
  static float SignedArea(const std::vector<Vector2>& polygon);
  static bool IsConvex(const std::vector<Vector2>& counterClockwise);
  static std::vector<Vector2> ConvexHull(std::vector<Vector2> points);
};

}  // namespace bv
