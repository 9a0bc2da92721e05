/*
 * Turns an angle range on a rectangle, rounded rectangle or ellipse into outline points. Boundary
 * casts a single ray from the centre; Arc chooses the angles, calls Boundary for each and moves
 * the results into device space; Pie puts the centre in front of an Arc without inset. Points are
 * appended to the caller's list, which is not cleared here, so one path can be built from several
 * calls.
 */
#include "platform/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace bv {

namespace {
constexpr float kStepDegrees = 3;

// Far intersection of the ray t*d (t >= 0) with a circle; d is unit length.
float RayCircle(Vector2 d, Vector2 c, float r) {
  float b = Vector2::Dot(d, c);
  // With d of unit length, |t*d - c| = r becomes t² - 2bt + |c|² - r² = 0. The clamp below keeps
  // rounding on a grazing ray from giving NaN.
  float disc = b * b - (c.sqrMagnitude() - r * r);
  return b + std::sqrt(std::max(0.0f, disc));
}
}  // namespace

Vector2 FillGeometry::Boundary(ImageShape shape, Vector2 half, float radius, float degrees) {
  float a = degrees * Mathf::Deg2Rad;
  Vector2 d{std::cos(a), std::sin(a)};
  // An empty box, or an inset that eats all of it, collapses to the centre and avoids dividing by
  // zero below.
  if (half.x <= 0 || half.y <= 0) return {};
  if (shape == ImageShape::Ellipse) {
    float t = 1.0f / std::sqrt((d.x / half.x) * (d.x / half.x) + (d.y / half.y) * (d.y / half.y));
    return d * t;
  }
  // A ray parallel to a pair of sides never meets them; the huge distance lets the other pair win
  // the minimum.
  float tx = std::fabs(d.x) > 1e-7f ? half.x / std::fabs(d.x) : 1e30f;
  float ty = std::fabs(d.y) > 1e-7f ? half.y / std::fabs(d.y) : 1e30f;
  Vector2 p = d * std::min(tx, ty);
  if (shape == ImageShape::RoundedRect) {
    float r = std::min({radius, half.x, half.y});
    // Only hits inside a corner's square move onto its arc: with half 50 x 30 and r 10, that is
    // |x| > 40 and |y| > 20.
    if (r > 0 && std::fabs(p.x) > half.x - r && std::fabs(p.y) > half.y - r) {
      Vector2 c{Mathf::Sign(p.x) * (half.x - r), Mathf::Sign(p.y) * (half.y - r)};
      p = d * RayCircle(d, c, r);
    }
  }
  return p;
}

void FillGeometry::Arc(ImageShape shape, const Rect& box, float radius, float inset, float start,
                       float sweep, std::vector<Vector2>& out) {
  Vector2 half{box.width / 2 - inset, box.height / 2 - inset};
  Vector2 centre{box.x + box.width / 2, box.y + box.height / 2};
  float r = std::max(0.0f, radius - inset);
  // Sample evenly, and at the box's corner angles so a rectangle keeps its corners.
  static std::vector<float> angles;  // reused: outlines are drawn every frame
  angles.clear();
  // A sweep of 90 gives 30 steps and 31 angles; a zero sweep still takes one step, so the division
  // below is valid.
  int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kStepDegrees)));
  for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * static_cast<float>(i) / steps);
  if (shape != ImageShape::Ellipse) {
    float c = std::atan2(half.y, half.x) * Mathf::Rad2Deg;
    float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    // Whole turns are added because start may be negative: a square's corner at 315 is found as
    // -45. The ends are excluded, being sampled already.
    for (float base : {c, 180 - c, 180 + c, 360 - c})
      for (float k = -720; k <= 720; k += 360)
        if (base + k > lo && base + k < hi) angles.push_back(base + k);
    // The corners were added last, so sorting puts them back in sweep order, descending for
    // clockwise sweeps.
    if (sweep >= 0)
      std::sort(angles.begin(), angles.end());
    else
      std::sort(angles.begin(), angles.end(), std::greater<float>());
  }
  for (float a : angles) {
    Vector2 p = Boundary(shape, half, r, a);
    out.push_back({centre.x + p.x, centre.y - p.y});
  }
}

void FillGeometry::Pie(ImageShape shape, const Rect& box, float radius, float start, float sweep,
                       std::vector<Vector2>& out) {
  out.push_back({box.x + box.width / 2, box.y + box.height / 2});
  Arc(shape, box, radius, 0, start, sweep, out);
}

float FillGeometry::RadialOrigin(int fillOrigin) {
  switch (fillOrigin) {
    case 1:
      return 0;
    case 2:
      return 90;
    case 3:
      return 180;
    default:
      return -90;
  }
}

}  // namespace bv
