/*
 * Measures chains against points and against the mask, so tests can tell whether an outline is
 * closed, covers the ground's edge and suits the physics. The distance functions build on one
 * another and serve the coverage check, while AllChains flattens the per-chunk lists for the other
 * checks. Failures are reported through gtest from inside the helpers, so a caller may ignore a
 * returned value and still fail.
 */
#pragma once
// Checks on ground outlines shared by the kits tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/kits/GroundContours.h"
#include "platform/kits/GroundMask.h"
#include "platform/kits/PolygonMath.h"

namespace bv::chainchecks {

// Projects p onto the line and clamps to the segment, with len holding the squared length. For a =
// (0, 0), b = (4, 0), p = (6, 0), t is 24 / 16, clamped to 1, and the distance is 2. A segment of
// no length is treated as the point a.
inline float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float len = ab.sqrMagnitude();
  float t = len > 0 ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / len) : 0.0f;
  return Vector2::Distance(p, a + ab * t);
}

// Fewer than two points give the huge starting value, which reads as far from everything. The
// closing edge needs three points; with two it would repeat the only edge.
inline float DistanceToPolyline(Vector2 p, const std::vector<Vector2>& pts, bool closed) {
  float best = 1e30f;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i)
    best = std::min(best, DistanceToSegment(p, pts[i], pts[i + 1]));
  if (closed && pts.size() > 2)
    best = std::min(best, DistanceToSegment(p, pts.back(), pts.front()));
  return best;
}

// The pointers are borrowed from the contours, so the list must not be used after those are
// rebuilt or destroyed.
inline std::vector<const GroundChain*> AllChains(const GroundContours& contours) {
  std::vector<const GroundChain*> all;
  for (int id = 0; id < contours.ChunkCount(); ++id)
    for (const GroundChain& c : contours.Chains(id)) all.push_back(&c);
  return all;
}

using PointKey = std::pair<float, float>;

// Joins open chains end to start across chunks into whole loops. A chain end that no other
// chain starts from exactly is a gap at a seam and fails the test.
inline std::vector<std::vector<Vector2>> StitchLoops(const GroundContours& contours) {
  std::vector<std::vector<Vector2>> loops;
  std::map<PointKey, const GroundChain*> byStart;
  for (const GroundChain* c : AllChains(contours)) {
    if (c->closed) {
      loops.push_back(c->points);
      continue;
    }
    PointKey key{c->points.front().x, c->points.front().y};
    EXPECT_EQ(byStart.count(key), 0u) << "two chains start at " << key.first << "," << key.second;
    byStart[key] = c;
  }
  std::map<const GroundChain*, bool> used;
  for (auto& [key, first] : byStart) {
    if (used[first]) continue;
    std::vector<Vector2> loop;
    const GroundChain* c = first;
    for (int guard = 0; guard < 100000; ++guard) {
      used[c] = true;
      // The end point is left out because the next chain starts with it: A-B-C and C-D-A join into
      // A, B, C, D.
      loop.insert(loop.end(), c->points.begin(), c->points.end() - 1);
      Vector2 end = c->points.back();
      auto it = byStart.find({end.x, end.y});
      if (it == byStart.end()) {
        ADD_FAILURE() << "gap: nothing goes on from " << end.x << "," << end.y;
        return loops;
      }
      // Back at the first chain, the loop is complete. The guard bounds a walk that enters a cycle
      // without the first chain in it.
      if (it->second == first) break;
      c = it->second;
    }
    loops.push_back(std::move(loop));
  }
  return loops;
}

// What a chain collider needs: enough points, and no edge near the physics' welding length.
inline void ExpectPhysicsReady(const GroundContours& contours) {
  const float slop = 0.005f;
  for (const GroundChain* c : AllChains(contours)) {
    // ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_GE(c->points.size(), c->closed ? 3u : 2u);
    for (std::size_t i = 0; i + 1 < c->points.size(); ++i) {
      ASSERT_GT(Vector2::Distance(c->points[i], c->points[i + 1]), slop);
    }
    if (c->closed) {
      ASSERT_GT(Vector2::Distance(c->points.back(), c->points.front()), slop);
    }
  }
}

// Every line between a solid and an empty cell (the mask's edge included) lies within
// maxDistance of some chain.
inline void ExpectBoundaryCovered(const GroundMask& mask, const GroundContours& contours,
                                  float maxDistance) {
  std::vector<const GroundChain*> chains = AllChains(contours);
  float cs = mask.CellSize();
  int misses = 0;
  auto check = [&](Vector2 mid) {
    float best = 1e30f;
    for (const GroundChain* c : chains)
      best = std::min(best, DistanceToPolyline(mid, c->points, c->closed));
    if (best > maxDistance && ++misses <= 5) {
      ADD_FAILURE() << "uncovered edge at " << mid.x << "," << mid.y << " (" << best << ")";
    }
  };
  // Starts one cell outside the mask, so ground touching the border is compared with the emptiness
  // beyond it. SolidCell must therefore accept cells outside the grid.
  for (int y = -1; y <= mask.Height(); ++y)
    for (int x = -1; x <= mask.Width(); ++x) {
      bool s = mask.SolidCell(x, y);
      // The upper right corner of cell (x, y). With cell size 1 and origin (0, 0), cell (2, 3) has
      // corner (3, 4); its right side is tested at (3, 3.5) and its top at (2.5, 4).
      Vector2 corner = mask.Origin() + Vector2{(x + 1) * cs, (y + 1) * cs};
      if (s != mask.SolidCell(x + 1, y)) check(corner - Vector2{0, cs * 0.5f});
      if (s != mask.SolidCell(x, y + 1)) check(corner - Vector2{cs * 0.5f, 0});
    }
}

inline int SolidCells(const GroundMask& mask) {
  int n = 0;
  for (int y = 0; y < mask.Height(); ++y)
    for (int x = 0; x < mask.Width(); ++x) n += mask.SolidCell(x, y);
  return n;
}

}  // namespace bv::chainchecks
