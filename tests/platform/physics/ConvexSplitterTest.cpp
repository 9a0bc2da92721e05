/*
 * Feeds outlines to the splitter and checks what must hold for the result: each piece has 3 to 8
 * corners, is convex and has positive signed area, and the areas add up to that of the outline.
 * The sum ties the pieces back to the input, since the other checks look at one piece at a time.
 * Separate tests cover outlines without area and one that crosses itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/ConvexSplitter.h"

namespace bv {
namespace {

struct SplitCase {
  const char* label;
  std::vector<Vector2> outline;
  // A lower bound, because an outline can be cut in more than one way. Twelve corners at 8 a piece
  // need at least 2.
  size_t minPieces;
};

class ConvexSplitterTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ConvexSplitterTest, PiecesAreConvexSmallAndCoverTheOutline) {
  const SplitCase& c = GetParam();
  auto pieces = ConvexSplitter::Split(c.outline, 8, 0.005f);
  ASSERT_GE(pieces.size(), c.minPieces);
  float area = 0;
  for (const auto& piece : pieces) {
    EXPECT_GE(piece.size(), 3u);
    EXPECT_LE(piece.size(), 8u);
    EXPECT_TRUE(ConvexSplitter::IsConvex(piece));
    EXPECT_GT(ConvexSplitter::SignedArea(piece), 0);
    area += ConvexSplitter::SignedArea(piece);
  }
  // A clockwise outline has negative signed area, so its size is compared.
  EXPECT_NEAR(area, std::fabs(ConvexSplitter::SignedArea(c.outline)), 1e-3f);
}

std::vector<Vector2> Circle(int n, float r) {
  std::vector<Vector2> p;
  for (int i = 0; i < n; ++i) p.push_back(Vector2::Rotate({r, 0}, 360.0f * i / n));
  return p;
}

std::vector<Vector2> Comb() {
  std::vector<Vector2> p{{0, 0}, {10, 0}};
  for (int i = 9; i >= 0; --i) {
    p.push_back({i + 1.0f, 3});
    p.push_back({i + 0.5f, 1});
  }
  // The last valley, at (0.5, 1), gives way to the top left corner, which leaves 22 points and
  // nine valleys, from x = 9.5 down to 1.5.
  p.back() = {0, 3};
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, ConvexSplitterTest,
    ::testing::Values(
        SplitCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        SplitCase{"Clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        SplitCase{"TwelveSided", Circle(12, 2), 2},
        SplitCase{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2},
        SplitCase{"U", {{-2, -1}, {2, -1}, {2, 2}, {1, 2}, {1, 0}, {-1, 0}, {-1, 2}, {-2, 2}}, 3},
        SplitCase{"Comb", Comb(), 5},
        SplitCase{"StraightCorners", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2}, {0, 2}}, 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ConvexSplitterEdgeTest, NothingComesOfOutlinesWithoutArea) {
  EXPECT_TRUE(ConvexSplitter::Split({{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(ConvexSplitter::Split({{0, 0}, {1, 0}, {2, 0}}).empty());
  EXPECT_TRUE(ConvexSplitter::Split({{0, 0}, {1, 0}, {1, 0.001f}}, 8, 0.01f).empty());
}

TEST(ConvexSplitterEdgeTest, SelfCrossingOutlineStillGivesPiecesThePhysicsAccepts) {
  // A figure of eight with unequal loops: no ear clipping exists, so its hull stands in.
  auto pieces = ConvexSplitter::Split({{0, 0}, {4, 4}, {4, 0}, {0, 2}});
  ASSERT_FALSE(pieces.empty());
  // Area is not compared here: the loops partly cancel to a signed area of -4, while the hull
  // covers 12.
  for (const auto& piece : pieces) {
    EXPECT_LE(piece.size(), 8u);
    EXPECT_TRUE(ConvexSplitter::IsConvex(piece));
  }
}

}  // namespace
}  // namespace bv
