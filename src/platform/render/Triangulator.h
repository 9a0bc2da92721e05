#pragma once
#include <span>
#include <vector>

#include "platform/engine/Math.h"

namespace bv {

// Ear clipping for simple polygons, convex or concave, in either winding. Keeps its scratch
// buffers between calls so redrawing the same shapes allocates nothing.
class Triangulator {
 public:
  // Replaces out with index triples into points, every triangle wound like the polygon.
  // Returns false (and leaves out empty) when the outline encloses no area.
  bool Triangulate(std::span<const Vector2> points, std::vector<int>& out);

  // Positive for counter-clockwise in a y-up frame (clockwise on a y-down screen).
  static float SignedArea(std::span<const Vector2> points);
  static bool IsConvex(std::span<const Vector2> points);

 private:
  bool IsEar(std::span<const Vector2> points, size_t at) const;

  std::vector<int> remaining;
};

}  // namespace bv
