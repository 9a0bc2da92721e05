#pragma once
#include <vector>

#include "platform/engine/Math.h"

namespace bv {

// Splits a polygon into convex parts small enough for a physics polygon.
class ConvexDecomposer {
 public:
  // A simple polygon (either winding, no repeated first vertex) cut into counter-clockwise
  // convex parts of 3 to maxVertices vertices: ear-clipped into triangles, then neighbours
  // merged while the union stays convex and small. Parts share whole edges.
  static std::vector<std::vector<Vector2>> Decompose(const std::vector<Vector2>& polygon,
                                                     int maxVertices = 8);
  // A convex polygon fanned into pieces of at most maxVertices vertices.
  static std::vector<std::vector<Vector2>> SplitConvex(const std::vector<Vector2>& convex,
                                                       int maxVertices = 8);
  // Ear clipping: index triples into the polygon, counter-clockwise.
  static std::vector<int> Triangulate(const std::vector<Vector2>& counterClockwise);
};

}  // namespace bv
