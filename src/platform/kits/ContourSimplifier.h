#pragma once
#include <vector>

#include "platform/engine/Math.h"

namespace bv {

// Thins a traced outline into few vertices for a chain collider.
class ContourSimplifier {
 public:
  // Douglas-Peucker: keeps the points the outline needs to stay within tolerance of every
  // dropped point. An open polyline keeps both ends, so pieces that meet at a chunk border
  // still meet after each is simplified on its own.
  static std::vector<Vector2> Simplify(const std::vector<Vector2>& points, bool closed,
                                       float tolerance);
  // Drops vertices closer than minDistance to the last kept one (an open polyline keeps its
  // ends; a closed one also checks the closing edge).
  static void RemoveCloseVertices(std::vector<Vector2>& points, bool closed, float minDistance);
};

}  // namespace bv
