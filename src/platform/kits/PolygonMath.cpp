/*
 * Computes area, centroid, convexity, clipping and containment for polygons held as vertex lists.
 * The functions keep no state, and all but MakeCounterClockwise and Clean leave their input alone.
 * Signed area carries the winding, which IsConvex and MakeCounterClockwise rely on. IsConvex and
 * Clean share one turn measure, so their tolerances mean the same thing.
 */
#include "platform/kits/PolygonMath.h"

#include <algorithm>

namespace bv {
namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

bool Before(Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

// Turn at b from a -> b to b -> c, on unit directions; 0 when either edge has no length.
float Turn(Vector2 a, Vector2 b, Vector2 c) {
  // The result is the sine of the turning angle, so it does not depend on edge length. A full
  // reversal also gives 0, which makes Clean drop the tip of a spike.
  Vector2 u = (b - a).normalized(), v = (c - b).normalized();
  return Cross(u, v);
}

}  // namespace

float PolygonMath::SignedArea(const std::vector<Vector2>& polygon) {
  if (polygon.size() < 3) return 0.0f;
  float twice = 0.0f;
  // j trails i by one and starts at the last vertex, so the closing edge is counted too.
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    twice += Cross(polygon[j], polygon[i]);
  return twice * 0.5f;
}

Vector2 PolygonMath::Centroid(const std::vector<Vector2>& polygon) {
  if (polygon.empty()) return {};
  // Relative to the first vertex, which keeps the sums small for far-off polygons.
  Vector2 base = polygon[0], sum;
  float twice = 0.0f;
  for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
    Vector2 a = polygon[i] - base, b = polygon[i + 1] - base;
    float c = Cross(a, b);
    twice += c;
    sum += (a + b) * c;
  }
  if (std::fabs(twice) < 1e-12f) {
    Vector2 mean;
    for (Vector2 p : polygon) mean += p;
    return mean / static_cast<float>(polygon.size());
  }
  // Each triangle's centre is (a + b) / 3 from base and c is twice its area, hence the 3. For
  // (0,0), (3,0), (0,3), c is 9 and sum is (27,27), giving (1,1).
  return base + sum / (3.0f * twice);
}

void PolygonMath::MakeCounterClockwise(std::vector<Vector2>& polygon) {
  if (SignedArea(polygon) < 0.0f) std::reverse(polygon.begin(), polygon.end());
}

bool PolygonMath::IsConvex(const std::vector<Vector2>& polygon, float tolerance) {
  std::size_t n = polygon.size();
  if (n < 3 || SignedArea(polygon) <= 0.0f) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (Turn(polygon[(i + n - 1) % n], polygon[i], polygon[(i + 1) % n]) < -tolerance) return false;
  return true;
}

std::vector<Vector2> PolygonMath::ClipHalfPlane(const std::vector<Vector2>& convex, Vector2 point,
                                                Vector2 normal) {
  std::vector<Vector2> out;
  std::size_t n = convex.size();
  if (n == 0) return out;
  auto side = [&](Vector2 p) { return Vector2::Dot(p - point, normal); };
  for (std::size_t i = 0; i < n; ++i) {
    Vector2 a = convex[i], b = convex[(i + 1) % n];
    float da = side(a), db = side(b);
    if (da >= 0.0f) out.push_back(a);
    // One end is at or above zero and the other below, so dp - dq cannot be zero. With distances 1
    // and -3 the new point lies a quarter of the way along.
    if ((da >= 0.0f) != (db >= 0.0f)) {
      // Always from the lesser end, so both owners of the edge get the same point.
      Vector2 p = a, q = b;
      float dp = da, dq = db;
      if (Before(b, a)) {
        std::swap(p, q);
        std::swap(dp, dq);
      }
      out.push_back(p + (q - p) * (dp / (dp - dq)));
    }
  }
  return out;
}

void PolygonMath::Clean(std::vector<Vector2>& polygon, float minGap, float straightTolerance) {
  float sqrGap = minGap * minGap;
  bool changed = true;
  while (changed && polygon.size() >= 3) {
    changed = false;
    std::vector<Vector2> kept;
    for (Vector2 p : polygon)
      if (kept.empty() || (p - kept.back()).sqrMagnitude() >= sqrGap) kept.push_back(p);
    while (kept.size() > 1 && (kept.back() - kept.front()).sqrMagnitude() < sqrGap) kept.pop_back();
    std::size_t n = kept.size();
    std::vector<Vector2> straightened;
    for (std::size_t i = 0; i < n && n >= 3; ++i)
      if (std::fabs(Turn(kept[(i + n - 1) % n], kept[i], kept[(i + 1) % n])) > straightTolerance)
        straightened.push_back(kept[i]);
    if (n < 3) straightened = kept;
    // Dropping a vertex can bring others too close or into line, so passes repeat until the count
    // holds. The result may have fewer than three vertices, which callers must check.
    changed = straightened.size() != polygon.size();
    polygon = std::move(straightened);
  }
}

bool PolygonMath::Contains(const std::vector<Vector2>& polygon, Vector2 p) {
  bool inside = false;
  if (polygon.size() < 3) return false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    Vector2 a = polygon[j], b = polygon[i];
    // The half-open comparison counts a vertex level with p once for the two edges passing through
    // it, and skips level edges, which would divide by zero.
    if ((a.y <= p.y) != (b.y <= p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x))
      inside = !inside;
  }
  return inside;
}

}  // namespace bv
