/*
 * Breaks a polygon into convex, counter-clockwise parts with a limited number of corners. Split
 * first welds close vertices and drops straight ones, then makes the walk counter-clockwise, which
 * the later steps rely on. A convex outline is fanned directly; others are cut into triangles that
 * are merged greedily across shared edges, and the convex hull steps in when no triangulation is
 * found. Triangles and merged pieces are index lists into the cleaned polygon, so that polygon
 * must not change until the parts are copied out.
 */
#include "platform/physics/ConvexSplitter.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bv {

namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Turn at b of the walk a -> b -> c, relative to the lengths so it does not depend on scale.
float Turn(Vector2 a, Vector2 b, Vector2 c) {
  Vector2 u = b - a, v = c - b;
  float scale = u.magnitude() * v.magnitude();
  // This is the sine of the turning angle: (1, 0) followed by (0, 2) gives 2 / 2 = 1. Left turns
  // are positive, and a zero-length side counts as straight.
  return scale > 0 ? Cross(u, v) / scale : 0.0f;
}

constexpr float kStraight = 1e-5f;

void Clean(std::vector<Vector2>& p, float weld) {
  // The floor keeps a minimum distance of 1e-6, so exact duplicates merge even when weld is 0.
  float minSq = std::max(weld * weld, 1e-12f);
  std::vector<Vector2> out;
  for (Vector2 v : p)
    if (out.empty() || (v - out.back()).sqrMagnitude() > minSq) out.push_back(v);
  while (out.size() > 1 && (out.front() - out.back()).sqrMagnitude() <= minSq) out.pop_back();
  bool changed = true;
  while (changed && out.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
      size_t n = out.size();
      Vector2 a = out[(i + n - 1) % n], b = out[i], c = out[(i + 1) % n];
      // The sine is also near zero when the walk doubles back on itself, so thin spikes go as well
      // as straight corners.
      if (std::fabs(Turn(a, b, c)) <= kStraight) {
        out.erase(out.begin() + static_cast<long>(i));
        changed = true;
        // At i = 0 this wraps round, and the loop's increment brings it back to 0, so the vertex
        // that moved into the gap is tested too.
        --i;
      }
    }
  }
  p.swap(out);
}

// Needs a counter-clockwise triangle; points on its border count as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

using Piece = std::vector<int>;

// Triangles of a counter-clockwise simple polygon; empty when it is not simple.
std::vector<Piece> EarClip(const std::vector<Vector2>& p) {
  std::vector<int> idx(p.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
  std::vector<Piece> tris;
  while (idx.size() > 3) {
    size_t m = idx.size();
    bool clipped = false;
    for (int pass = 0; pass < 2 && !clipped; ++pass) {
      for (size_t i = 0; i < m; ++i) {
        int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
        Vector2 a = p[ia], b = p[ib], c = p[ic];
        float turn = Turn(a, b, c);
        // The second pass drops corners left straight by earlier clipping.
        if (pass == 0 ? turn <= kStraight : std::fabs(turn) > kStraight) continue;
        bool blocked = false;
        for (int j : idx) {
          if (j == ia || j == ib || j == ic) continue;
          Vector2 q = p[j];
          // A vertex at the same position as a corner would pass the border-inclusive test and
          // block the ear, so it is skipped.
          if (q == a || q == b || q == c) continue;
          if (InTriangle(q, a, b, c)) {
            blocked = true;
            break;
          }
        }
        if (blocked) continue;
        // A straight corner leaves the outline without a triangle, as that triangle would have no
        // area.
        if (pass == 0) tris.push_back({ia, ib, ic});
        idx.erase(idx.begin() + static_cast<long>(i));
        clipped = true;
        break;
      }
    }
    if (!clipped) return {};
  }
  if (std::fabs(Turn(p[idx[0]], p[idx[1]], p[idx[2]])) > kStraight) tris.push_back(idx);
  return tris;
}

bool ConvexIndices(const std::vector<Vector2>& p, const Piece& piece) {
  size_t n = piece.size();
  for (size_t i = 0; i < n; ++i)
    if (Turn(p[piece[(i + n - 1) % n]], p[piece[i]], p[piece[(i + 1) % n]]) < -kStraight)
      return false;
  return true;
}

// Joins pieces across shared diagonals while the union stays convex and small enough.
void Merge(const std::vector<Vector2>& p, std::vector<Piece>& pieces, int maxVertices) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < pieces.size() && !merged; ++i) {
      for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
        const Piece& a = pieces[i];
        const Piece& b = pieces[j];
        // The two shared corners are counted once: two triangles join into 3 + 3 - 2 = 4 corners.
        if (static_cast<int>(a.size() + b.size()) - 2 > maxVertices) continue;
        for (size_t k = 0; k < a.size() && !merged; ++k) {
          int u = a[k], v = a[(k + 1) % a.size()];
          for (size_t l = 0; l < b.size(); ++l) {
            // Both pieces run counter-clockwise, so a shared edge appears in opposite directions
            // in them.
            if (b[l] != v || b[(l + 1) % b.size()] != u) continue;
            // a from v round to u, then b past u round to just before v.
            Piece joined;
            // With a = {0, 1, 2} and b = {0, 2, 3} the shared edge is 2 to 0: a gives 0, 1, 2 and
            // b adds 3.
            for (size_t s = 0; s < a.size(); ++s) joined.push_back(a[(k + 1 + s) % a.size()]);
            for (size_t s = 2; s < b.size(); ++s) joined.push_back(b[(l + s) % b.size()]);
            if (ConvexIndices(p, joined)) {
              pieces[i] = std::move(joined);
              pieces.erase(pieces.begin() + static_cast<long>(j));
              merged = true;
            }
            break;
          }
        }
      }
    }
  }
}

// A convex polygon cut into fans of at most maxVertices corners.
std::vector<std::vector<Vector2>> Fan(const std::vector<Vector2>& p, int maxVertices) {
  std::vector<std::vector<Vector2>> out;
  int n = static_cast<int>(p.size());
  if (n <= maxVertices) {
    out.push_back(p);
    return out;
  }
  int i = 1;
  while (i < n - 1) {
    std::vector<Vector2> piece{p[0]};
    int k = i;
    for (; k < n && static_cast<int>(piece.size()) < maxVertices; ++k) piece.push_back(p[k]);
    out.push_back(std::move(piece));
    // The next fan starts at the last corner used, so that neighbours share an edge. Ten corners
    // with a limit of 8 give 0 to 7, then 0, 7, 8, 9.
    i = k - 1;
  }
  return out;
}

}  // namespace

float ConvexSplitter::SignedArea(const std::vector<Vector2>& p) {
  float a = 0;
  // Each term is twice the signed area of a triangle with the origin. A counter-clockwise unit
  // square sums to 2 and gives 1; clockwise walks come out negative.
  for (size_t i = 0, n = p.size(); i < n; ++i) a += Cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

bool ConvexSplitter::IsConvex(const std::vector<Vector2>& p) {
  size_t n = p.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i)
    if (Turn(p[(i + n - 1) % n], p[i], p[(i + 1) % n]) < -kStraight) return false;
  return true;
}

std::vector<Vector2> ConvexSplitter::ConvexHull(std::vector<Vector2> pts) {
  std::sort(pts.begin(), pts.end(),
            [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (pts.size() < 3) return pts;
  std::vector<Vector2> hull(2 * pts.size());
  size_t k = 0;
  // The lower chain runs left to right, dropping earlier points that do not make a left turn,
  // which also removes collinear ones.
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], pts[i] - hull[k - 2]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // The upper chain runs back from right to left; t stops it from popping points of the finished
  // lower chain.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(hull[k - 1] - hull[k - 2], pts[i - 1] - hull[k - 2]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  // The walk ends on the point it started from, so the repeated last entry is cut off.
  hull.resize(k - 1);
  return hull;
}

std::vector<std::vector<Vector2>> ConvexSplitter::Split(std::vector<Vector2> polygon,
                                                        int maxVertices, float weld) {
  // A part needs three corners, and with a limit of 2 Fan would never advance past its first
  // corner.
  maxVertices = std::max(maxVertices, 3);
  Clean(polygon, weld);
  if (polygon.size() < 3) return {};
  float area = SignedArea(polygon);
  if (std::fabs(area) < 1e-9f) return {};
  if (area < 0) std::reverse(polygon.begin(), polygon.end());
  if (IsConvex(polygon)) return Fan(polygon, maxVertices);

  std::vector<Piece> pieces = EarClip(polygon);
  if (pieces.empty()) {
    // The hull fills in the outline's notches, trading accuracy for a usable shape.
    std::vector<Vector2> hull = ConvexHull(polygon);
    Clean(hull, weld);
    return hull.size() >= 3 ? Fan(hull, maxVertices) : std::vector<std::vector<Vector2>>{};
  }
  Merge(polygon, pieces, maxVertices);
  std::vector<std::vector<Vector2>> out;
  for (const Piece& piece : pieces) {
    std::vector<Vector2> pts;
    for (int i : piece) pts.push_back(polygon[i]);
    Clean(pts, weld);
    // Welding can shrink a piece below three corners or to almost no area, and such pieces are
    // left out.
    if (pts.size() >= 3 && SignedArea(pts) > 1e-9f) out.push_back(std::move(pts));
  }
  return out;
}

}  // namespace bv
