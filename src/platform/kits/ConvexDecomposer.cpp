/*
 * Cuts a polygon into convex pieces by working on vertex indices and turning them back into points
 * at the end. Decompose normalises the winding and cleans the outline, sends an already convex one
 * straight to SplitConvex, and otherwise triangulates it and greedily joins parts across shared
 * edges. Index equality is what identifies a shared edge, so the vertex list must not change
 * between Triangulate and the last merge.
 */
#include "platform/kits/ConvexDecomposer.h"

#include <algorithm>

#include "platform/kits/PolygonMath.h"

namespace bv {
namespace {

// Twice the signed area of triangle o, a, b: positive when the path turns left, zero when the
// three are in line.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Expects a counter-clockwise triangle. Points on an edge count as inside, so a vertex touching a
// candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Index lists around a part; merging two parts joins them along their shared edge.
using Part = std::vector<int>;

bool ConvexIndices(const Part& part, const std::vector<Vector2>& v) {
  std::vector<Vector2> pts;
  for (int i : part) pts.push_back(v[i]);
  return PolygonMath::IsConvex(pts, 1e-6f);
}

// The union of a and b when they share the edge (x, y) as a's x -> y and b's y -> x.
bool TryMerge(const Part& a, const Part& b, const std::vector<Vector2>& v, int maxVertices,
              Part& merged) {
  int na = static_cast<int>(a.size()), nb = static_cast<int>(b.size());
  // The two shared vertices appear in both parts but once in the union, so two triangles give 3 +
  // 3 - 2 = 4.
  if (na + nb - 2 > maxVertices) return false;
  for (int i = 0; i < na; ++i) {
    int x = a[i], y = a[(i + 1) % na];
    for (int j = 0; j < nb; ++j) {
      if (b[j] != y || b[(j + 1) % nb] != x) continue;
      merged.clear();
      // Walks a from y round to x, then adds what b has between x and y. Parts {0, 1, 2} and {0,
      // 2, 3} share the edge 2 to 0 and give {0, 1, 2, 3}.
      for (int k = 0; k < na; ++k) merged.push_back(a[(i + 1 + k) % na]);  // y ... x
      for (int k = 2; k < nb; ++k) merged.push_back(b[(j + k) % nb]);      // after x, before y
      return ConvexIndices(merged, v);
    }
  }
  return false;
}

}  // namespace

std::vector<int> ConvexDecomposer::Triangulate(const std::vector<Vector2>& v) {
  std::vector<int> triangles;
  std::vector<int> ring(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) ring[i] = static_cast<int>(i);
  while (ring.size() > 3) {
    // An ear equal to n means none has been found yet; the search loop ends as soon as it holds a
    // real position.
    std::size_t n = ring.size(), ear = n, fallback = 0;
    float widest = -1e30f;
    for (std::size_t i = 0; i < n && ear == n; ++i) {
      int a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
      float turn = Cross(v[a], v[b], v[c]);
      if (turn > widest) {
        widest = turn;
        fallback = i;
      }
      // A reflex or straight corner cannot be an ear, but it has already been considered for the
      // fallback above.
      if (turn <= 0.0f) continue;
      bool blocked = false;
      for (std::size_t k = 0; k < n && !blocked; ++k) {
        int p = ring[k];
        if (p == a || p == b || p == c) continue;
        blocked = InTriangle(v[p], v[a], v[b], v[c]);
      }
      if (!blocked) ear = i;
    }
    // A degenerate outline may offer no clean ear; clipping the most convex corner still ends.
    if (ear == n) ear = fallback;
    triangles.insert(triangles.end(), {ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
    // Removing the tip shortens the ring by one each round, whether or not a clean ear was found,
    // so n vertices end as n - 2 triangles.
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
  }
  if (ring.size() == 3) triangles.insert(triangles.end(), ring.begin(), ring.end());
  return triangles;
}

std::vector<std::vector<Vector2>> ConvexDecomposer::SplitConvex(const std::vector<Vector2>& convex,
                                                                int maxVertices) {
  std::vector<std::vector<Vector2>> parts;
  // With fewer than 3 a run would end where it starts and the loop below would not advance.
  maxVertices = std::max(maxVertices, 3);
  if (convex.size() < 3) return parts;
  // Each fan piece keeps vertex 0 and a run of the rest; the last two of a run open the next.
  std::size_t start = 1;
  while (start + 1 < convex.size()) {
    // Vertex 0 plus the run makes maxVertices in total. Ten vertices with a limit of 8 give 0, 1
    // to 7 and then 0, 7, 8, 9.
    std::size_t end =
        std::min(convex.size() - 1, start + static_cast<std::size_t>(maxVertices) - 2);
    std::vector<Vector2> part{convex[0]};
    for (std::size_t i = start; i <= end; ++i) part.push_back(convex[i]);
    parts.push_back(std::move(part));
    start = end;
  }
  return parts;
}

std::vector<std::vector<Vector2>> ConvexDecomposer::Decompose(const std::vector<Vector2>& polygon,
                                                              int maxVertices) {
  std::vector<Vector2> v = polygon;
  // Triangulate and the sliver test below read a positive turn as convex, so the winding must be
  // settled before either runs.
  PolygonMath::MakeCounterClockwise(v);
  PolygonMath::Clean(v, 1e-5f, 1e-6f);
  if (v.size() < 3) return {};
  if (PolygonMath::IsConvex(v, 1e-6f)) return SplitConvex(v, maxVertices);

  std::vector<int> tri = Triangulate(v);
  std::vector<Part> parts;
  for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
    if (Cross(v[tri[i]], v[tri[i + 1]], v[tri[i + 2]]) <= 0.0f) continue;  // a clipped sliver
    parts.push_back({tri[i], tri[i + 1], tri[i + 2]});
  }
  Part merged;
  // The search starts over after a merge because erasing shifts the later parts and the grown part
  // may now fit others. A merge removes one part, so the loop ends.
  for (bool again = true; again;) {
    again = false;
    for (std::size_t a = 0; a < parts.size() && !again; ++a)
      for (std::size_t b = a + 1; b < parts.size() && !again; ++b)
        if (TryMerge(parts[a], parts[b], v, maxVertices, merged)) {
          parts[a] = merged;
          parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(b));
          again = true;
        }
  }
  std::vector<std::vector<Vector2>> out;
  for (const Part& part : parts) {
    std::vector<Vector2> pts;
    for (int i : part) pts.push_back(v[i]);
    out.push_back(std::move(pts));
  }
  return out;
}

}  // namespace bv
