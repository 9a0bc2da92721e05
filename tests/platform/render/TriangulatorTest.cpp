/*
 * Runs the triangulator over outlines of known area and checks that the returned index triples
 * tile each one: the right count, one winding, the right sum of areas, and every sample point
 * covered as often as a separate inside test says. Shapes() feeds the parameterised suite, so the
 * same body runs once per shape. The helpers work straight from the points and do not call the
 * triangulator. The plain tests cover outlines without area, a self-crossing one and the convexity
 * check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/Triangulator.h"

namespace bv {
namespace {

// Gives twice the signed area of the triangle, positive when a, b, c run counter-clockwise with y
// up. For (0,0), (4,0), (4,4) it is 4 * 4 - 0 * 4 = 16, so the area is 8.
float Cross(Vector2 a, Vector2 b, Vector2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Even-odd rule; the polygons here never put a sample on an edge.
bool InsidePolygon(const std::vector<Vector2>& poly, Vector2 p) {
  bool in = false;
  // j trails i by one and starts at the last point, which brings in the closing edge.
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    Vector2 a = poly[i], b = poly[j];
    // An edge counts only if its ends lie on different sides of p.y, so a horizontal edge is
    // skipped and the division never meets a zero height. Each crossing to the right of p flips
    // the answer.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

int TrianglesCovering(const std::vector<Vector2>& poly, const std::vector<int>& tri, Vector2 p) {
  int hits = 0;
  for (size_t t = 0; t < tri.size(); t += 3) {
    Vector2 a = poly[tri[t]], b = poly[tri[t + 1]], c = poly[tri[t + 2]];
    float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    // Either winding is accepted, but a point exactly on an edge counts for no triangle, so
    // samples must stay off the diagonals as well as the outline. The size of tri must be a
    // multiple of 3.
    if ((d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0)) ++hits;
  }
  return hits;
}

std::vector<Vector2> Reversed(std::vector<Vector2> p) { return {p.rbegin(), p.rend()}; }

struct Shape {
  std::string name;
  std::vector<Vector2> points;
  float area;
};

std::vector<Shape> Shapes() {
  std::vector<Vector2> star;
  // Even corners lie at radius 10 and odd ones at 4, 36 degrees apart. The first is (0, 10) and
  // the order is clockwise with y up. Each of the ten centre triangles has 0.5 * 10 * 4 * sin 36°
  // = 11.76, about 117.6 in total.
  for (int i = 0; i < 10; ++i) {
    float a = static_cast<float>(i) * 36 * Mathf::Deg2Rad, r = i % 2 ? 0.4f : 1.0f;
    star.push_back({std::sin(a) * 10 * r, std::cos(a) * 10 * r});
  }
  // Area of a regular star: 10 triangles centre-outer-inner.
  float starArea = 10 * 0.5f * 10 * 4 * std::sin(36 * Mathf::Deg2Rad);
  // The areas come from simple pieces: the comb is a 7 by 1 bar plus four teeth of 1 by 2, so 7 +
  // 8 = 15, and the arrow is a triangle of 8 less a notch of 2.
  return {
      {"square", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 16},
      {"l_shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5},
      {"u_shape", {{0, 0}, {5, 0}, {5, 4}, {4, 4}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}, 11},
      {"comb",
       {{0, 0},
        {7, 0},
        {7, 3},
        {6, 3},
        {6, 1},
        {5, 1},
        {5, 3},
        {4, 3},
        {4, 1},
        {3, 1},
        {3, 3},
        {2, 3},
        {2, 1},
        {1, 1},
        {1, 3},
        {0, 3}},
       15},
      {"arrow", {{0, 0}, {4, 2}, {0, 4}, {1, 2}}, 6},
      {"collinear_edges", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 2}, {1.5f, 2}, {0, 2}}, 6},
      {"star", star, starArea},
      {"clockwise_l", Reversed({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}), 5},
  };
}

class TriangulatorShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(TriangulatorShapes, TrianglesTileThePolygonExactly) {
  const Shape& shape = GetParam();
  Triangulator tr;
  std::vector<int> tri;
  ASSERT_TRUE(tr.Triangulate(shape.points, tri));
  ASSERT_EQ(tri.size() % 3, 0u);

  // Same winding as the input and summing to its area: no flipped or overlapping triangles
  // can hide in the sum because all of them share one sign.
  float sign = Triangulator::SignedArea(shape.points) > 0 ? 1.0f : -1.0f;
  float sum = 0;
  for (size_t t = 0; t < tri.size(); t += 3) {
    float a = Cross(shape.points[tri[t]], shape.points[tri[t + 1]], shape.points[tri[t + 2]]);
    // Zero is allowed, since three corners on one straight line may form a triangle without area.
    EXPECT_GE(a * sign, 0) << "triangle " << t / 3 << " is wound against the outline";
    sum += std::fabs(a) * 0.5f;
  }
  EXPECT_NEAR(sum, shape.area, 1e-3f * shape.area);
  // A simple outline of n corners splits into n - 2 triangles. Straight corners count too:
  // collinear_edges has 7 points and must give 5.
  EXPECT_EQ(tri.size() / 3, shape.points.size() - 2);

  // Every sample inside is covered once, every sample outside not at all.
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (Vector2 p : shape.points) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // The grid starts half a unit outside the bounds so that outside points are tested too. The
  // uneven offsets and steps keep samples off edges and diagonals, where the strict comparisons
  // would report no triangle.
  for (float y = minY - 0.5f + 0.0371f; y < maxY + 0.5f; y += 0.173f) {
    for (float x = minX - 0.5f + 0.0419f; x < maxX + 0.5f; x += 0.161f) {
      int want = InsidePolygon(shape.points, {x, y}) ? 1 : 0;
      ASSERT_EQ(TrianglesCovering(shape.points, tri, {x, y}), want) << "at " << x << "," << y;
    }
  }
}

// The shape name becomes part of the test name, so it must be unique and free of spaces and
// hyphens.
INSTANTIATE_TEST_SUITE_P(Shapes, TriangulatorShapes, ::testing::ValuesIn(Shapes()),
                         [](const auto& info) { return info.param.name; });

TEST(Triangulator, OutlinesWithoutAreaGiveNothing) {
  Triangulator tr;
  // The old indices show that a failed call empties the output instead of leaving stale triangles
  // in it.
  std::vector<int> tri{1, 2, 3};
  std::vector<Vector2> line{{0, 0}, {1, 1}, {2, 2}, {3, 3}};
  std::vector<Vector2> two{{0, 0}, {1, 0}};
  EXPECT_FALSE(tr.Triangulate(line, tri));
  EXPECT_TRUE(tri.empty());
  EXPECT_FALSE(tr.Triangulate(two, tri));
  EXPECT_FALSE(tr.Triangulate({}, tri));
}

TEST(Triangulator, SelfCrossingOutlineStillEnds) {
  // A bow tie is not simple; it must not hang and should draw something.
  std::vector<Vector2> bowTie{{0, 0}, {2, 2}, {2, 0}, {0, 2}, {-1, 1}};
  Triangulator tr;
  std::vector<int> tri;
  // The return value is ignored because either answer is acceptable; only whole triples and at
  // most 5 - 2 = 3 triangles are required.
  tr.Triangulate(bowTie, tri);
  EXPECT_EQ(tri.size() % 3, 0u);
  EXPECT_LE(tri.size() / 3, bowTie.size() - 2);
}

TEST(Triangulator, ConvexityTable) {
  struct Case {
    std::vector<Vector2> points;
    bool convex;
  } cases[] = {
      {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true},
      {{{0, 0}, {0, 4}, {4, 4}, {4, 0}}, true},
      {{{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}, true},  // a straight corner
      {{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, false},
      // A five-pointed star drawn in one stroke turns the same way at every corner.
      {{{0, 10}, {6, -8}, {-9, 3}, {9, 3}, {-6, -8}}, false},
  };
  // The first two rows are one square in both windings. The star needs more than a corner test:
  // its five turns add up to 720 degrees, where a convex outline turns 360 in total.
  for (const Case& c : cases) EXPECT_EQ(Triangulator::IsConvex(c.points), c.convex);
}

}  // namespace
}  // namespace bv
