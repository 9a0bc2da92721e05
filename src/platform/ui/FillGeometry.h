#pragma once
#include <vector>

#include "platform/engine/Math.h"

namespace bv {

enum class ImageShape { Rectangle, RoundedRect, Ellipse };

// Outlines for the vector-drawn images, in device pixels (y down). Angles are degrees
// counter-clockwise from +x as seen on the screen, so radial fills read like a clock face.
class FillGeometry {
 public:
  // Where a ray from the centre at this angle leaves the shape, relative to the centre, y up.
  static Vector2 Boundary(ImageShape shape, Vector2 half, float radius, float degrees);
  // A pie slice of the shape: its centre, then the boundary from start through the sweep
  // (negative sweeps go clockwise).
  static void Pie(ImageShape shape, const Rect& box, float radius, float startDegrees,
                  float sweepDegrees, std::vector<Vector2>& out);
  // The boundary alone, inset by the given pixels (for strokes along a ring).
  static void Arc(ImageShape shape, const Rect& box, float radius, float inset, float startDegrees,
                  float sweepDegrees, std::vector<Vector2>& out);
  // Start angle of a radial fill origin: 0 bottom, 1 right, 2 top, 3 left.
  static float RadialOrigin(int fillOrigin);
};

}  // namespace bv
