/*
 * Thins a polyline in two independent ways, by distance from a straight span and by spacing
 * between neighbours. Simplify marks survivors in a keep array the length of its input and copies
 * them out in order; a closed outline is first turned into an open one that starts and ends on the
 * same point. RemoveCloseVertices works in place and can leave a closed outline with a single
 * vertex.
 */
#include "platform/kits/ContourSimplifier.h"

#include <utility>

namespace bv {
namespace {

float SqrDistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float len = ab.sqrMagnitude();
  // A zero-length span has no direction to project on, so t stays 0 and the distance is measured
  // to a itself.
  float t = len > 0.0f ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / len) : 0.0f;
  return (p - (a + ab * t)).sqrMagnitude();
}

// Marks which of points[first..last] survive, ends included.
void MarkKept(const std::vector<Vector2>& points, std::size_t first, std::size_t last,
              float sqrTolerance, std::vector<char>& keep) {
  keep[first] = keep[last] = 1;
  std::vector<std::pair<std::size_t, std::size_t>> spans{{first, last}};
  while (!spans.empty()) {
    auto [a, b] = spans.back();
    spans.pop_back();
    // Starting from the tolerance means a point exactly at the limit is dropped, and worstAt still
    // equal to a afterwards says the whole span is flat enough.
    float worst = sqrTolerance;
    std::size_t worstAt = a;
    for (std::size_t i = a + 1; i < b; ++i) {
      float d = SqrDistanceToSegment(points[i], points[a], points[b]);
      if (d > worst) {
        worst = d;
        worstAt = i;
      }
    }
    if (worstAt == a) continue;
    keep[worstAt] = 1;
    spans.push_back({a, worstAt});
    spans.push_back({worstAt, b});
  }
}

}  // namespace

std::vector<Vector2> ContourSimplifier::Simplify(const std::vector<Vector2>& points, bool closed,
                                                 float tolerance) {
  std::size_t n = points.size();
  if (n < 3) return points;
  float sqrTolerance = tolerance * tolerance;
  std::vector<char> keep(closed ? n + 1 : n, 0);
  if (!closed) {
    MarkKept(points, 0, n - 1, sqrTolerance, keep);
  } else {
    // Anchor the loop at two far-apart points, which sit on corners rather than mid-edge,
    // and run each half as an open polyline; the copy repeats the first point at the end.
    std::size_t far = 0;
    float best = -1.0f;
    for (std::size_t i = 1; i < n; ++i) {
      float d = (points[i] - points[0]).sqrMagnitude();
      if (d > best) {
        best = d;
        far = i;
      }
    }
    std::size_t start = 0;
    best = -1.0f;
    for (std::size_t i = 0; i < n; ++i) {
      float d = (points[i] - points[far]).sqrMagnitude();
      if (d > best) {
        best = d;
        start = i;
      }
    }
    std::vector<Vector2> ring(n + 1);
    for (std::size_t i = 0; i <= n; ++i) ring[i] = points[(start + i) % n];
    // Position of the far anchor inside the rotated ring: with n = 10, start = 7 and far = 2 it is
    // (2 + 10 - 7) % 10 = 5.
    std::size_t mid = (far + n - start) % n;
    MarkKept(ring, 0, mid, sqrTolerance, keep);
    MarkKept(ring, mid, n, sqrTolerance, keep);
    std::vector<Vector2> kept;
    // Slot n repeats the start point, so the copy stops before it. The result may begin at another
    // vertex than the input did.
    for (std::size_t i = 0; i < n; ++i)
      if (keep[i]) kept.push_back(ring[i]);
    return kept;
  }
  std::vector<Vector2> kept;
  for (std::size_t i = 0; i < n; ++i)
    if (keep[i]) kept.push_back(points[i]);
  return kept;
}

void ContourSimplifier::RemoveCloseVertices(std::vector<Vector2>& points, bool closed,
                                            float minDistance) {
  if (points.size() < 2) return;
  float sqrMin = minDistance * minDistance;
  std::vector<Vector2> kept{points.front()};
  // The last point is left out here because open and closed outlines treat it differently below.
  // With minDistance 1, an open line at x = 0, 0.6, 1.2, 1.5 first keeps 0 and 1.2, then loses 1.2
  // to the end at 1.5.
  for (std::size_t i = 1; i + 1 < points.size(); ++i)
    if ((points[i] - kept.back()).sqrMagnitude() >= sqrMin) kept.push_back(points[i]);
  Vector2 last = points.back();
  if (!closed) {
    // The end is shared with a neighbour: it stays and the vertex before it gives way.
    while (kept.size() > 1 && (last - kept.back()).sqrMagnitude() < sqrMin) kept.pop_back();
    kept.push_back(last);
  } else {
    // A closed outline has no fixed end: the last point must earn its place, and vertices too near
    // the front go from the back, so the first point survives.
    if ((last - kept.back()).sqrMagnitude() >= sqrMin) kept.push_back(last);
    while (kept.size() > 1 && (kept.back() - kept.front()).sqrMagnitude() < sqrMin) kept.pop_back();
  }
  points = std::move(kept);
}

}  // namespace bv
