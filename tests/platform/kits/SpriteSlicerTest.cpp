/*
 * Cuts outlines with SpriteSlicer and checks that the pieces add up to the original and come in
 * convex parts small enough for physics shapes. Slice draws its lines from a random source, here a
 * seeded one, so those tests check totals and limits; SliceAlong takes given lines, so its results
 * can be worked out by hand. ExpectBodyReady holds the checks on a piece's parts that both kinds
 * of test share.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/kits/PolygonMath.h"
#include "platform/kits/SpriteSlicer.h"

namespace bv {
namespace {

using Polygon = std::vector<Vector2>;

// Corners run counterclockwise from the lower left, centred on the origin, so the signed area is
// positive.
Polygon Box(float w, float h) {
  return {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
}

Polygon RegularPolygon(int sides, float radius) {
  Polygon p;
  // The first corner lies on the x axis and the others follow in equal turns. Twelve sides give 30
  // degree steps and, at radius 1, an area of 12 / 2 * sin(30) = 3.
  for (int i = 0; i < sides; ++i) p.push_back(Vector2::Rotate({radius, 0}, 360.0f * i / sides));
  return p;
}

// An L, clockwise on purpose.
Polygon LShape() { return {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}; }

// A U: two arms on a base, so one line can leave three pieces.
Polygon UShape() { return {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}; }

SpriteSlicer::UniformSource Seeded(unsigned seed) {
  // The engine is shared through a pointer so that copies of the returned function continue one
  // sequence. An engine stored by value would make a copy repeat the same numbers.
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine] { return std::uniform_real_distribution<float>(0.0f, 1.0f)(*engine); };
}

// A failed ASSERT here returns from this helper and not from the calling test, which carries on
// with its next check.
void ExpectBodyReady(const std::vector<SlicePiece>& pieces) {
  for (const SlicePiece& piece : pieces) {
    ASSERT_FALSE(piece.parts.empty());
    float partArea = 0;
    for (const Polygon& part : piece.parts) {
      ASSERT_GE(part.size(), 3u);
      ASSERT_LE(part.size(), 8u);
      ASSERT_TRUE(PolygonMath::IsConvex(part, 1e-3f));
      // The modulo closes the loop, so the edge from the last corner to the first is measured too.
      // Corners closer than 0.005 would make an edge too short for a collision shape.
      for (std::size_t i = 0; i < part.size(); ++i)
        ASSERT_GT(Vector2::Distance(part[i], part[(i + 1) % part.size()]), 0.005f);
      partArea += PolygonMath::SignedArea(part);
    }
    // The tight tolerance ties the stated area to the parts, while the outline is allowed to
    // differ a little more.
    EXPECT_NEAR(partArea, piece.area, 1e-5f);
    // Merging close part vertices may shave a hair off a small piece's parts.
    EXPECT_NEAR(PolygonMath::SignedArea(piece.outline), piece.area, piece.area * 0.03f + 1e-4f);
    // A concave piece can have its centroid outside itself. For the uncut U it is at about (1.5,
    // 1.36), in the gap between the arms, so pieces of several parts are let through.
    EXPECT_TRUE(PolygonMath::Contains(piece.outline, piece.centroid) || piece.parts.size() > 1);
  }
}

struct SliceCase {
  const char* name;
  Polygon polygon;
  int cuts;
  // GoogleTest finds this function by argument lookup and prints the name instead of the raw bytes
  // of the case.
  friend void PrintTo(const SliceCase& c, std::ostream* os) { *os << c.name; }
};

class SliceTest : public ::testing::TestWithParam<SliceCase> {};

TEST_P(SliceTest, PiecesCoverTheSpriteInConvexPartsTheBodiesCanTake) {
  const SliceCase& c = GetParam();
  // The L is clockwise and its signed area is -3, so the sign is dropped before comparing.
  float original = std::fabs(PolygonMath::SignedArea(c.polygon));
  for (unsigned seed : {1u, 7u, 42u, 2024u}) {
    SCOPED_TRACE(seed);
    std::vector<SlicePiece> pieces = SpriteSlicer::Slice(c.polygon, c.cuts, Seeded(seed));
    ASSERT_FALSE(pieces.empty());
    // Just a lower bound, because the count depends on where the seeded lines fall.
    EXPECT_GE(pieces.size(), c.cuts > 0 ? 2u : 1u);
    float total = 0;
    for (const SlicePiece& p : pieces) total += p.area;
    // One percent may go missing, since slivers below the minimum area are dropped. For the 2 x 2
    // box that is 0.04.
    EXPECT_NEAR(total, original, original * 0.01f);
    ExpectBodyReady(pieces);
  }
}

INSTANTIATE_TEST_SUITE_P(Sprites, SliceTest,
                         ::testing::Values(SliceCase{"BoxUncut", Box(2, 2), 0},
                                           SliceCase{"BoxTwoCuts", Box(2, 2), 2},
                                           SliceCase{"BoxSixCuts", Box(2, 2), 6},
                                           SliceCase{"LongPlankFourCuts", Box(6, 0.3f), 4},
                                           SliceCase{"TwelveGonFourCuts", RegularPolygon(12, 1), 4},
                                           SliceCase{"ClockwiseLFourCuts", LShape(), 4},
                                           SliceCase{"USixCuts", UShape(), 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteSlicerTest, SameSeedSlicesTheSameWay) {
  auto a = SpriteSlicer::Slice(Box(2, 2), 4, Seeded(9));
  // A second Seeded call starts a new engine. Sharing one source would let the second slicing
  // continue the sequence and cut elsewhere.
  auto b = SpriteSlicer::Slice(Box(2, 2), 4, Seeded(9));
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].outline, b[i].outline);
    EXPECT_EQ(a[i].centroid, b[i].centroid);
  }
}

TEST(SpriteSlicerTest, KnownLineSplitsAreaAndCentroids) {
  // A line is a point and a direction, here the vertical x = 0.5. It leaves 0.5 x 2 = 1 on the
  // right with its centre at 0.75, and 1.5 x 2 = 3 on the left with its centre at -0.25.
  auto pieces = SpriteSlicer::SliceAlong(Box(2, 2), {{{0.5f, 0}, {0, 1}}});
  ASSERT_EQ(pieces.size(), 2u);
  // The order of the pieces is not relied on, so they are sorted by area first.
  std::sort(pieces.begin(), pieces.end(), [](auto& a, auto& b) { return a.area < b.area; });
  EXPECT_NEAR(pieces[0].area, 1.0f, 1e-5f);
  EXPECT_NEAR(pieces[1].area, 3.0f, 1e-5f);
  EXPECT_NEAR(pieces[0].centroid.x, 0.75f, 1e-5f);
  EXPECT_NEAR(pieces[1].centroid.x, -0.25f, 1e-5f);
}

TEST(SpriteSlicerTest, OneLineAcrossBothArmsOfAUGivesThreePieces) {
  // The horizontal y = 2 takes a 1 x 1 tip off both arms and leaves a joined rest of 5.
  auto pieces = SpriteSlicer::SliceAlong(UShape(), {{{0, 2}, {1, 0}}});
  ASSERT_EQ(pieces.size(), 3u);
  float total = 0;
  for (const SlicePiece& p : pieces) total += p.area;
  EXPECT_NEAR(total, 7.0f, 1e-4f);
  ExpectBodyReady(pieces);
}

TEST(SpriteSlicerTest, SliversAreDropped) {
  SliceSettings settings;
  settings.minPieceArea = 0.01f;
  // 2 x 0.004 off one side: below the minimum.
  auto pieces = SpriteSlicer::SliceAlong(Box(2, 2), {{{0.996f, 0}, {0, 1}}}, settings);
  ASSERT_EQ(pieces.size(), 1u);
  // The dropped strip is not given back to the neighbour: the tolerance of 0.001 tells 3.992 from
  // 4.
  EXPECT_NEAR(pieces[0].area, 4.0f - 0.008f, 1e-3f);
}

}  // namespace
}  // namespace bv
