/*
 * Splits sample outlines into convex parts and checks that the parts are small enough, few enough
 * and together as large as the original. The outlines are written out or built by Star and Circle,
 * and one parameterized test runs the same checks on each case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/kits/ConvexDecomposer.h"
#include "platform/kits/PolygonMath.h"

namespace bv {
namespace {

using Polygon = std::vector<Vector2>;

// One outline with its limits: maxVertices is passed to the decomposer, and mostParts is the
// highest number of parts accepted. PrintTo makes gtest show the name instead of the raw contents.
struct DecomposeCase {
  const char* name;
  Polygon polygon;
  int maxVertices;
  std::size_t mostParts;
  friend void PrintTo(const DecomposeCase& c, std::ostream* os) { *os << c.name; }
};

Polygon Star(int points, float outer, float inner) {
  Polygon p;
  for (int i = 0; i < 2 * points; ++i)
    p.push_back(Vector2::Rotate({i % 2 ? inner : outer, 0}, 180.0f * i / points));
  return p;
}

Polygon Circle(int sides) {
  Polygon p;
  for (int i = 0; i < sides; ++i) p.push_back(Vector2::Rotate({1, 0}, 360.0f * i / sides));
  return p;
}

class DecomposeTest : public ::testing::TestWithParam<DecomposeCase> {};

TEST_P(DecomposeTest, PartsAreConvexSmallAndCoverThePolygon) {
  const DecomposeCase& c = GetParam();
  auto parts = ConvexDecomposer::Decompose(c.polygon, c.maxVertices);
  ASSERT_FALSE(parts.empty());
  EXPECT_LE(parts.size(), c.mostParts);
  float area = 0;
  for (const Polygon& part : parts) {
    EXPECT_GE(part.size(), 3u);
    EXPECT_LE(part.size(), static_cast<std::size_t>(c.maxVertices));
    EXPECT_TRUE(PolygonMath::IsConvex(part, 1e-4f));
    // Signed areas are added on purpose: a part wound clockwise would subtract and spoil the
    // total. The input may be clockwise, hence the fabs on its side below.
    area += PolygonMath::SignedArea(part);
  }
  EXPECT_NEAR(area, std::fabs(PolygonMath::SignedArea(c.polygon)), 1e-4f);
}

// Each cut adds two corners to the total, so k parts of at most 8 corners can cover 6k + 2. Twenty
// corners thus need 3 parts, or 18 when only triangles are allowed. The star may use its five
// points and a centre, the comb its bar and three teeth.
INSTANTIATE_TEST_SUITE_P(
    Outlines, DecomposeTest,
    ::testing::Values(DecomposeCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 8, 1},
                      DecomposeCase{"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 8, 1},
                      DecomposeCase{"TwentyGon", Circle(20), 8, 3},
                      DecomposeCase{"TwentyGonAsTriangles", Circle(20), 3, 18},
                      DecomposeCase{"FivePointStar", Star(5, 1, 0.4f), 8, 6},
                      DecomposeCase{"Comb",
                                    {{0, 0},
                                     {5, 0},
                                     {5, 2},
                                     {4, 2},
                                     {4, 1},
                                     {3, 1},
                                     {3, 2},
                                     {2, 2},
                                     {2, 1},
                                     {1, 1},
                                     {1, 2},
                                     {0, 2}},
                                    8,
                                    4},
                      DecomposeCase{
                          "CollinearRun", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {0, 1}}, 8, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bv
