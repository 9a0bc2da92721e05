/*
 * Cuts a polygon along straight lines and returns the connected pieces. Slice draws lines through
 * RandomLines and passes them to SliceAlong, which splits the polygon into convex fragments, clips
 * them by each line and records the side taken as a bit. Fragments with equal bits and a common
 * edge are then merged into one piece. Merging compares coordinates exactly, so fragment points
 * must stay untouched until the outlines are built.
 */
#include "platform/kits/SpriteSlicer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "platform/engine/Log.h"
#include "platform/kits/ConvexDecomposer.h"
#include "platform/kits/PolygonMath.h"

namespace bv {
namespace {

constexpr int kMaxCuts = 63;  // one side bit per cut
constexpr float kDegenerateArea = 1e-7f;
constexpr float kMinPartArea = 1e-5f;

// A convex, counter-clockwise part of the polygon. Bit k of sides is set when it lies left of line
// k.
struct Fragment {
  std::vector<Vector2> points;
  std::uint64_t sides = 0;
};

// Exact comparison works because ClipHalfPlane gives both owners of a split edge the same bits.
bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

// Both fragments run counter-clockwise, so a common edge appears in opposite directions.
bool ShareEdge(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    Vector2 p = a[i], q = a[(i + 1) % a.size()];
    for (std::size_t j = 0; j < b.size(); ++j)
      if (Same(b[j], q) && Same(b[(j + 1) % b.size()], p)) return true;
  }
  return false;
}

// Finds the representative of i's set and shortens the path on the way, which is why a lookup
// changes parent.
int Root(std::vector<int>& parent, int i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

// The boundary of touching convex fragments: every edge that no other fragment runs back along.
std::vector<Vector2> Outline(const std::vector<const Fragment*>& fragments) {
  struct Edge {
    Vector2 from, to;
    bool used = false;
  };
  std::vector<Edge> edges;
  for (const Fragment* f : fragments)
    for (std::size_t i = 0; i < f->points.size(); ++i)
      edges.push_back({f->points[i], f->points[(i + 1) % f->points.size()]});
  for (std::size_t i = 0; i < edges.size(); ++i)
    for (std::size_t j = i + 1; j < edges.size() && !edges[i].used; ++j)
      if (!edges[j].used && Same(edges[i].from, edges[j].to) && Same(edges[i].to, edges[j].from))
        edges[i].used = edges[j].used = true;

  std::vector<Vector2> best;
  float bestArea = 0.0f;
  for (std::size_t s = 0; s < edges.size(); ++s) {
    if (edges[s].used) continue;
    std::vector<Vector2> loop;
    for (std::size_t k = s; k < edges.size();) {
      edges[k].used = true;
      loop.push_back(edges[k].from);
      // edges.size() stands for no successor and ends the walk.
      std::size_t next = edges.size();
      for (std::size_t j = 0; j < edges.size() && next == edges.size(); ++j)
        if (!edges[j].used && Same(edges[j].from, edges[k].to)) next = j;
      k = next;
    }
    float area = PolygonMath::SignedArea(loop);
    // Only the largest counter-clockwise loop is kept. Loops around holes run clockwise and have
    // negative area, so a hole does not show in the outline.
    if (area > bestArea) {
      bestArea = area;
      best = std::move(loop);
    }
  }
  PolygonMath::Clean(best, 1e-5f, 1e-5f);
  return best;
}

}  // namespace

std::vector<SpriteSlicer::CutLine> SpriteSlicer::RandomLines(const std::vector<Vector2>& polygon,
                                                             int cuts,
                                                             const UniformSource& random) {
  std::vector<CutLine> lines;
  std::vector<std::vector<Vector2>> parts = ConvexDecomposer::Decompose(polygon);
  float total = 0.0f;
  for (const auto& part : parts) total += PolygonMath::SignedArea(part);
  if (total <= 0.0f) return lines;
  for (int c = 0; c < cuts; ++c) {
    // A point spread evenly over the area: pick a fan triangle by its area, then a point in it.
    float pick = random() * total;
    // Declared outside the loops so that, if rounding leaves pick just above zero, the last
    // triangle is still there to use.
    Vector2 a, b, d;
    for (const auto& part : parts) {
      for (std::size_t i = 1; i + 1 < part.size(); ++i) {
        a = part[0], b = part[i], d = part[i + 1];
        // With triangles of area 1 and 3, a pick of 2.5 falls to 1.5, then to -1.5, and selects
        // the second. The test is repeated below because break leaves only the inner loop.
        pick -= PolygonMath::SignedArea({a, b, d});
        if (pick <= 0.0f) break;
      }
      if (pick <= 0.0f) break;
    }
    float r1 = random(), r2 = random();
    // The two numbers span a parallelogram; its far half is folded back onto the triangle, keeping
    // the spread even. (0.8, 0.7) becomes (0.2, 0.3).
    if (r1 + r2 > 1.0f) {
      r1 = 1.0f - r1;
      r2 = 1.0f - r2;
    }
    // Half a turn covers every line, since opposite directions give the same cut.
    float angle = random() * Mathf::PI;
    lines.push_back({a + (b - a) * r1 + (d - a) * r2, {std::cos(angle), std::sin(angle)}});
  }
  return lines;
}

std::vector<SlicePiece> SpriteSlicer::Slice(const std::vector<Vector2>& polygon, int cuts,
                                            const UniformSource& random, SliceSettings settings) {
  if (cuts > kMaxCuts) {
    BV_LOG(Warning, "kits", "slicing with " << cuts << " cuts; using " << kMaxCuts);
    cuts = kMaxCuts;
  }
  return SliceAlong(polygon, RandomLines(polygon, cuts, random), settings);
}

std::vector<SlicePiece> SpriteSlicer::SliceAlong(const std::vector<Vector2>& polygon,
                                                 const std::vector<CutLine>& lines,
                                                 SliceSettings settings) {
  std::vector<Fragment> fragments;
  for (auto& part : ConvexDecomposer::Decompose(polygon, settings.maxPartVertices))
    fragments.push_back({std::move(part), 0});

  // Clamped here too, because lines can arrive without passing through Slice and a larger k would
  // not fit the side bits.
  int cutCount = std::min(static_cast<int>(lines.size()), kMaxCuts);
  for (int k = 0; k < cutCount; ++k) {
    Vector2 dir = lines[k].direction.normalized();
    if (dir == Vector2{}) continue;
    // The direction turned a quarter left: (1,0) gives (0,1), so the half above is the left one.
    Vector2 normal{-dir.y, dir.x};
    std::vector<Fragment> next;
    for (const Fragment& f : fragments) {
      Fragment left{PolygonMath::ClipHalfPlane(f.points, lines[k].point, normal),
                    f.sides | (std::uint64_t{1} << k)};
      Fragment right{PolygonMath::ClipHalfPlane(f.points, lines[k].point, -normal), f.sides};
      // A fragment wholly on one side leaves an empty or degenerate other half, which is dropped
      // here.
      for (Fragment* half : {&left, &right})
        if (half->points.size() >= 3 && PolygonMath::SignedArea(half->points) > kDegenerateArea)
          next.push_back(std::move(*half));
    }
    fragments = std::move(next);
  }

  // A piece is the fragments on the same side of every line that touch one another.
  int n = static_cast<int>(fragments.size());
  std::vector<int> parent(n);
  std::iota(parent.begin(), parent.end(), 0);
  // Equal sides alone are not enough: a line across both arms of a U leaves two tips on the same
  // side that do not touch, and they must become two pieces.
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b)
      if (fragments[a].sides == fragments[b].sides && Root(parent, a) != Root(parent, b) &&
          ShareEdge(fragments[a].points, fragments[b].points))
        parent[Root(parent, a)] = Root(parent, b);

  std::vector<SlicePiece> pieces;
  for (int root = 0; root < n; ++root) {
    if (Root(parent, root) != root) continue;
    std::vector<const Fragment*> members;
    for (int i = 0; i < n; ++i)
      if (Root(parent, i) == root) members.push_back(&fragments[i]);

    SlicePiece piece;
    Vector2 weighted;
    // Area and centroid are those of the parts, which is what the body's mass will see.
    for (const Fragment* f : members) {
      // Cleaning works on a copy, because Outline needs the original points to match shared edges
      // exactly.
      std::vector<Vector2> part = f->points;
      PolygonMath::Clean(part, settings.minVertexGap);
      float area = PolygonMath::SignedArea(part);
      if (part.size() < 3 || area < kMinPartArea) continue;
      piece.area += area;
      weighted += PolygonMath::Centroid(part) * area;
      // Each cut can add a vertex to a convex fragment, so the limit applied by Decompose has to
      // be enforced again.
      for (auto& piecePart : ConvexDecomposer::SplitConvex(part, settings.maxPartVertices))
        piece.parts.push_back(std::move(piecePart));
    }
    // At least one part means a positive area, so the division below is sound.
    if (piece.area < settings.minPieceArea || piece.parts.empty()) continue;
    piece.centroid = weighted / piece.area;
    // A lone fragment is already its own boundary and keeps its uncleaned points.
    piece.outline = members.size() == 1 ? members[0]->points : Outline(members);
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

}  // namespace bv
