/*
 * Checks the outlines traced around the solid cells of a mask, first in a single chunk and then
 * across chunk seams. Outer loops run counter-clockwise and holes clockwise, so signed areas tell
 * them apart and add up to the solid area. In the chunked tests a stamp cuts the mask, Rebuild
 * retraces the chunks around the cut, and the open chains left at the seams are stitched back into
 * loops. The last test compares many such patches with a trace made from scratch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "platform/kits/ChainChecks.h"
#include "platform/kits/GroundContours.h"
#include "platform/kits/GroundMask.h"
#include "platform/kits/PolygonMath.h"

namespace bv {
namespace {

using namespace chainchecks;

constexpr float kCell = 0.05f;
// Comes to 63.5 * 0.05 = 3.175. The half cell is there because the tracing squares run between
// cell centres, not cell edges.
constexpr float kSeam = (64 - 0.5f) * kCell;  // where squares 63 and 64 meet

GroundMask RectMask(CellRect solid, int width = 60, int height = 40) {
  // The mask's corner is at the origin, so a cell index times 0.05 is its position in units.
  GroundMask mask(width, height, kCell, {0, 0});
  mask.FillRect(solid, GroundMask::Softest);
  return mask;
}

TEST(GroundContoursTest, RectangleIsOneCounterClockwiseLoopOfAboutFourVertices) {
  GroundMask mask = RectMask({10, 8, 50, 30});
  GroundContours contours(mask);
  ASSERT_EQ(contours.ChunkCount(), 1);
  ASSERT_EQ(contours.Chains(0).size(), 1u);
  const GroundChain& loop = contours.Chains(0)[0];
  EXPECT_TRUE(loop.closed);
  EXPECT_GE(loop.points.size(), 4u);
  EXPECT_LE(loop.points.size(), 6u);
  // The rect's upper bounds are exclusive, so it is 40 x 22 cells, or 2.2 square units. A positive
  // area also proves the counter-clockwise turn.
  EXPECT_NEAR(PolygonMath::SignedArea(loop.points), 40 * 22 * kCell * kCell, 0.02f);
  std::vector<Vector2> box{{0.5f, 0.4f}, {2.5f, 0.4f}, {2.5f, 1.5f}, {0.5f, 1.5f}};
  // Corners may be chamfered, so vertices are allowed up to 0.0375 off the true box.
  for (Vector2 p : loop.points) EXPECT_LT(DistanceToPolyline(p, box, true), kCell * 0.75f);
  ExpectPhysicsReady(contours);
}

TEST(GroundContoursTest, StampedHoleIsAnInnerClockwiseLoop) {
  GroundMask mask = RectMask({2, 2, 58, 38});
  mask.Stamp({1.5f, 1.0f}, StampShape::Circle(), {0.8f, 0.8f}, 0, 0.0f);
  GroundContours contours(mask);
  ASSERT_EQ(contours.Chains(0).size(), 2u);
  const GroundChain* hole = nullptr;
  int outer = 0;
  for (const GroundChain& c : contours.Chains(0)) {
    EXPECT_TRUE(c.closed);
    if (PolygonMath::SignedArea(c.points) < 0)
      hole = &c;
    else
      ++outer;
  }
  ASSERT_NE(hole, nullptr);
  EXPECT_EQ(outer, 1);
  // The radius is 0.4, so the area is about 0.503, and negative because the loop is clockwise.
  EXPECT_NEAR(PolygonMath::SignedArea(hole->points), -Mathf::PI * 0.16f, 0.03f);
  EXPECT_LT(Vector2::Distance(PolygonMath::Centroid(hole->points), {1.5f, 1.0f}), kCell);
}

struct IslandCase {
  const char* name;
  std::vector<CellRect> solid;
  std::vector<CellRect> cleared;
  int loops;
  friend void PrintTo(const IslandCase& c, std::ostream* os) { *os << c.name; }
};

class IslandTest : public ::testing::TestWithParam<IslandCase> {};

TEST_P(IslandTest, LoopsFollowFourConnectedPiecesAboveTheMinimumArea) {
  GroundMask mask(60, 40, kCell, {0, 0});
  for (CellRect r : GetParam().solid) mask.FillRect(r, GroundMask::Softest);
  // Clearing comes after all the filling, so a cleared rect can punch a hole in a solid one.
  for (CellRect r : GetParam().cleared) mask.FillRect(r, GroundMask::EmptyCell);
  GroundContours contours(mask);
  std::size_t loops = 0;
  // A hole has a loop of its own, which is why a ring counts as two.
  for (const GroundChain& c : contours.Chains(0)) loops += c.closed;
  EXPECT_EQ(loops, static_cast<std::size_t>(GetParam().loops));
  ExpectPhysicsReady(contours);
}

// The minimum area lies between the 4 cells of TinyDropped and the 16 of each corner-touching
// square. It applies to holes as well: the one-cell pinhole leaves no loop. Ground that runs along
// the mask's edge still closes into a loop.
INSTANTIATE_TEST_SUITE_P(
    Shapes, IslandTest,
    ::testing::Values(IslandCase{"TinyDropped", {{5, 5, 7, 7}}, {}, 0},
                      IslandCase{"SmallKept", {{5, 5, 10, 10}}, {}, 1},
                      IslandCase{"CornerTouchingStaysApart", {{5, 5, 9, 9}, {9, 9, 13, 13}}, {}, 2},
                      IslandCase{"Ring", {{5, 5, 25, 25}}, {{10, 10, 20, 20}}, 2},
                      IslandCase{"PinholeDropped", {{5, 5, 25, 25}}, {{12, 12, 13, 13}}, 1},
                      IslandCase{"TouchesMaskEdge", {{0, 0, 60, 12}}, {}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Ground 10 x 7.5 units in 64-square chunks (4 x 3 of them), the surface in the middle row.
class ChunkedContoursTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mask = GroundMask(200, 150, kCell, {0, 0});
    mask.FillRect({0, 0, 200, 100}, GroundMask::Softest);
    // This and TakeChangedChunks below discard what the initial fill and trace reported, so a test
    // sees the changes of its own stamps alone.
    mask.TakeDirty();
    contours = GroundContours(mask);
    contours.TakeChangedChunks();
  }
  void StampAt(Vector2 centre, float diameter) {
    StampCut cut = mask.Stamp(centre, StampShape::Circle(), {diameter, diameter}, 0, 0.0f);
    // The mask must be cut before this call, since the chains are traced from its current cells.
    // The cut's rect tells which part to retrace.
    contours.Rebuild(mask, cut.rect);
  }
  int ChunkAt(Vector2 p) const {
    // Returns the lowest id whose bounds hold the point, or -1 if none do.
    for (int id = 0; id < contours.ChunkCount(); ++id)
      if (contours.ChunkBounds(id).Contains(p)) return id;
    return -1;
  }

  GroundMask mask;
  GroundContours contours;
};

struct SeamCase {
  const char* name;
  Vector2 centre;
  float diameter;
  friend void PrintTo(const SeamCase& c, std::ostream* os) { *os << c.name; }
};

class SeamTest : public ChunkedContoursTest, public ::testing::WithParamInterface<SeamCase> {};

TEST_P(SeamTest, ChainsMeetAcrossSeamsWithoutGaps) {
  StampAt(GetParam().centre, GetParam().diameter);
  std::vector<std::vector<Vector2>> loops = StitchLoops(contours);
  ExpectBoundaryCovered(mask, contours, kCell);
  ExpectPhysicsReady(contours);
  // The stitched outline encloses the solid cells, less the chamfered corners.
  float area = 0;
  // Holes have negative area, so the plain sum is the outlines less the holes.
  for (const auto& loop : loops) area += PolygonMath::SignedArea(loop);
  // A cell is 0.0025 square units, so the tolerance is worth 20 cells.
  EXPECT_NEAR(area, SolidCells(mask) * kCell * kCell, 0.05f);
}

// The places cover a seam crossed at the surface and one crossed underground, the corner where
// four chunks meet with a large and a small hole, the outer edge of the mask, and a cut wide
// enough to reach three chunks in a row.
INSTANTIATE_TEST_SUITE_P(Places, SeamTest,
                         ::testing::Values(SeamCase{"SurfaceOnVerticalSeam", {kSeam, 5.0f}, 2.0f},
                                           SeamCase{"BuriedOnHorizontalSeam", {1.5f, kSeam}, 1.0f},
                                           SeamCase{"BuriedOnChunkCorner", {kSeam, kSeam}, 1.2f},
                                           SeamCase{"SmallOnChunkCorner", {kSeam, kSeam}, 0.3f},
                                           SeamCase{"CutsTheMaskEdge", {0.1f, 2.0f}, 1.0f},
                                           SeamCase{"WideAcrossThreeChunks", {5.0f, 4.6f}, 4.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChunkedContoursTest, OnlyTouchedChunksChange) {
  StampAt({1.6f, 1.6f}, 0.5f);  // deep inside chunk (0, 0)
  EXPECT_EQ(contours.TakeChangedChunks(), std::vector<int>{contours.ChunkId(0, 0)});
  EXPECT_TRUE(contours.TakeChangedChunks().empty());

  // The surface is at y = 5 and this circle reaches down to 6.25, so no cell is cut and no chunk
  // may be reported.
  StampAt({1.6f, 6.5f}, 0.5f);  // air
  EXPECT_TRUE(contours.TakeChangedChunks().empty());

  Vector2 centre{kSeam, 5.0f};
  StampAt(centre, 1.0f);
  std::vector<int> changed = contours.TakeChangedChunks();
  // The hole spans y from 4.5 to 5.5, inside the middle row of chunks, which runs from 3.175 to
  // 6.375. So just the two chunks left and right of the seam change, and probing 0.1 to either
  // side finds them.
  std::set<int> expected{ChunkAt(centre - Vector2{0.1f, 0}), ChunkAt(centre + Vector2{0.1f, 0})};
  EXPECT_EQ(std::set<int>(changed.begin(), changed.end()), expected);
}

TEST_F(ChunkedContoursTest, ChainsStayInTheirChunkAndGhostsFollowTheNeighbour) {
  StampAt({kSeam, 5.0f}, 2.0f);
  StampAt({kSeam, kSeam}, 1.2f);
  // Indexes the open chains by their first point, so the chain that carries on from another can be
  // found by the other's last point.
  std::map<PointKey, const GroundChain*> byStart;
  for (const GroundChain* c : AllChains(contours))
    if (!c->closed) byStart[{c->points.front().x, c->points.front().y}] = c;
  int open = 0;
  for (int id = 0; id < contours.ChunkCount(); ++id) {
    Rect b = contours.ChunkBounds(id);
    // Points may lie right on the chunk's border, so the bounds are widened by 1e-4 on each side
    // to absorb rounding.
    Rect grown{b.x - 1e-4f, b.y - 1e-4f, b.width + 2e-4f, b.height + 2e-4f};
    for (const GroundChain& c : contours.Chains(id)) {
      for (Vector2 p : c.points) ASSERT_TRUE(grown.Contains(p));
      if (c.closed) continue;
      ++open;
      // If no chain starts where this one ends, at() throws and the test fails, so a gap at a seam
      // can't pass unnoticed.
      const GroundChain* after = byStart.at({c.points.back().x, c.points.back().y});
      // The ghost point must lie along the neighbour's chain, within 0.03, yet at least 0.025 from
      // the shared end point. Without the second check, a ghost that merely repeated the end point
      // would pass.
      EXPECT_LT(DistanceToPolyline(c.ghostNext, after->points, false), kCell * 0.6f);
      EXPECT_GT(Vector2::Distance(c.ghostNext, c.points.back()), kCell * 0.5f);
      EXPECT_LT(DistanceToPolyline(after->ghostPrevious, c.points, false), kCell * 0.6f);
    }
  }
  // Makes sure the loop above really met open chains and didn't pass for lack of them.
  EXPECT_GE(open, 6);
}

// Rebuilding only the touched chunks must leave what a full trace of the final mask gives,
// whatever the shape, turn, hardness and chunk size.
TEST(GroundContoursRebuildTest, PatchedChunksMatchAFreshTrace) {
  KitImage crater(24, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      Vector2 d{x - 11.5f, y - 11.5f};
      // The rim is a wave with seven lobes between 0.65 and 0.95 of 12 pixels, so the shape looks
      // different at most angles and turning it matters.
      float edge = 0.8f + 0.15f * std::sin(std::atan2(d.y, d.x) * 7);
      crater.SetPixel(x, y, Color(1, 1, 1, d.magnitude() / 12 < edge ? 1.0f : 0.0f));
    }
  const StampShape shapes[] = {StampShape::Circle(), StampShape::FromAlpha(crater)};
  // A fixed seed makes a failure repeatable. The engine lives outside the chunk-size loop, so the
  // second size gets new stamps, not a replay of the first.
  std::mt19937 engine(11);
  std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
  for (int chunkCells : {16, 64}) {
    SCOPED_TRACE(chunkCells);
    GroundMask mask(200, 120, kCell, {-5, -3});
    mask.FillPolygon({{-5, -3}, {5, -3}, {5, 1}, {0, 2.5f}, {-5, 0.5f}});
    ContourSettings settings;
    settings.chunkCells = chunkCells;
    GroundContours patched(mask, settings);
    for (int s = 0; s < 30; ++s) {
      // Centres fall anywhere on the 10 x 6 unit mask, so stamps also hit air, overlap older holes
      // and hang over the edge.
      Vector2 centre{-5 + 10 * uniform(engine), -3 + 6 * uniform(engine)};
      Vector2 size{0.1f + 2.0f * uniform(engine), 0.1f + 2.0f * uniform(engine)};
      const StampShape& shape = shapes[s % 2];
      StampCut cut = mask.Stamp(centre, shape, size, 360 * uniform(engine), uniform(engine));
      // The same contours are patched 30 times in a row, so an error left by an early patch is
      // still there to be found at the end.
      patched.Rebuild(mask, cut.rect);
    }
    GroundContours fresh(mask, settings);
    // The chains must be equal, not just close, so a patch has to yield the same chains in the
    // same order as a full trace.
    for (int id = 0; id < fresh.ChunkCount(); ++id)
      ASSERT_TRUE(fresh.Chains(id) == patched.Chains(id)) << "chunk " << id;
    StitchLoops(patched);
  }
}

}  // namespace
}  // namespace bv
