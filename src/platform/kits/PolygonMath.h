#pragma once
#include <vector>

#include "platform/engine/Math.h"

namespace bv {

// Small helpers for simple polygons given as vertex lists without a repeated first vertex.
class PolygonMath {
 public:
  // Positive for counter-clockwise vertices.
  static float SignedArea(const std::vector<Vector2>& polygon);
  // The centre of mass of the enclosed area; the vertex average when that area is zero.
  static Vector2 Centroid(const std::vector<Vector2>& polygon);
  static void MakeCounterClockwise(std::vector<Vector2>& polygon);
  // Counter-clockwise and never turning right by more than the tolerance (a cross product of
  // unit edge directions).
  static bool IsConvex(const std::vector<Vector2>& polygon, float tolerance = 1e-4f);
  // The part of a convex polygon where Dot(p - point, normal) >= 0. Where an edge crosses the
  // line the new vertex depends only on the edge's two ends, not on their order, so two
  // polygons sharing an edge are split at bit-identical points.
  static std::vector<Vector2> ClipHalfPlane(const std::vector<Vector2>& convex, Vector2 point,
                                            Vector2 normal);
  // Drops vertices closer than minGap to the previous kept one and vertices where the
  // outline goes straight on (turn below the tolerance, as in IsConvex).
  static void Clean(std::vector<Vector2>& polygon, float minGap, float straightTolerance = 1e-4f);
  static bool Contains(const std::vector<Vector2>& polygon, Vector2 p);
};

}  // namespace bv
