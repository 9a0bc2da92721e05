#include <gtest/gtest.h>

#include <cmath>

#include "platform/kits/GroundMask.h"

namespace bv {
namespace {

constexpr float kCell = 0.05f;

// 10 x 5 units of soft ground centred on the origin, as a ground sprite's local space is.
class GroundMaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mask = GroundMask(200, 100, kCell, {-5.0f, -2.5f});
    mask.FillRect(mask.AllCells(), GroundMask::Softest);
    mask.TakeDirty();
  }
  static int SolidCount(const GroundMask& m) {
    int n = 0;
    for (int y = 0; y < m.Height(); ++y)
      for (int x = 0; x < m.Width(); ++x) n += m.SolidCell(x, y);
    return n;
  }
  GroundMask mask;
};

struct CircleCase {
  const char* name;
  float hardness;
  float emptyWithin;  // fraction of the radius that must be gone
  float solidBeyond;  // fraction of the radius past which nothing is cut
  friend void PrintTo(const CircleCase& c, std::ostream* os) { *os << c.name; }
};

class CircleStampTest : public GroundMaskTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(CircleStampTest, EmptiesInsideAndKeepsOutside) {
  const CircleCase& c = GetParam();
  const Vector2 centre{0.3f, -0.2f};
  const float radius = 1.5f;
  StampCut cut = mask.Stamp(centre, StampShape::Circle(), {2 * radius, 2 * radius}, 90, c.hardness);
  ASSERT_FALSE(cut.Empty());
  for (int y = 0; y < mask.Height(); ++y) {
    for (int x = 0; x < mask.Width(); ++x) {
      Vector2 p = mask.CellCentre(x, y);
      float r = Vector2::Distance(p, centre) / radius;
      if (r < c.emptyWithin) {
        ASSERT_FALSE(mask.SolidCell(x, y)) << "cell " << x << "," << y << " at r " << r;
        ASSERT_FALSE(mask.IsSolid(p + Vector2{0.4f, 0.4f} * kCell));
        ASSERT_NE(cut.At(x, y), StampCut::Kept);
      } else if (r > c.solidBeyond) {
        ASSERT_TRUE(mask.SolidCell(x, y)) << "cell " << x << "," << y << " at r " << r;
        ASSERT_TRUE(mask.IsSolid(p - Vector2{0.4f, 0.4f} * kCell));
        ASSERT_EQ(cut.At(x, y), StampCut::Kept);
      }
    }
  }
}

// Soft ground takes the circle to within a cell; the hardest shrinks it to 0.7 of its size with
// a wobble of up to 0.06 of the size along each axis.
INSTANTIATE_TEST_SUITE_P(Hardness, CircleStampTest,
                         ::testing::Values(CircleCase{"Soft", 0.0f, 1.0f - kCell / 1.5f,
                                                      1.0f + kCell / 1.5f},
                                           CircleCase{"BelowRangeIsSoft", -3.0f,
                                                      1.0f - kCell / 1.5f, 1.0f + kCell / 1.5f},
                                           CircleCase{"Hardest", 1.0f, 0.56f, 0.84f},
                                           CircleCase{"AboveRangeIsHardest", 10.0f, 0.56f, 0.84f},
                                           CircleCase{"Half", 0.5f, 0.75f, 0.94f}),
                         [](const auto& info) { return std::string(info.param.name); });

// How far the rim's distance from the origin varies over many rays.
float RimSpread(const GroundMask& m) {
  float lo = 1e9f, hi = 0;
  for (int a = 0; a < 72; ++a) {
    Vector2 dir = Vector2::Rotate({1, 0}, a * 5.0f);
    float r = 0;
    while (!m.IsSolid(dir * r)) r += 0.01f;
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  return hi - lo;
}

TEST_F(GroundMaskTest, HarderStampCutsLessWithARougherRim) {
  GroundMask soft = mask, hard = mask;
  soft.Stamp({}, StampShape::Circle(), {3, 3}, 90, 0.0f);
  hard.Stamp({}, StampShape::Circle(), {3, 3}, 90, 1.0f);
  EXPECT_GT(SolidCount(hard), SolidCount(soft));
  EXPECT_LT(RimSpread(soft), 2 * kCell);
  EXPECT_GT(RimSpread(hard), 4 * kCell);
}

TEST_F(GroundMaskTest, CellMaterialResistsASoftStampAndBedrockNeverBreaks) {
  mask.FillRect({100, 0, 200, 100}, GroundMask::Hardest);
  mask.FillRect({0, 0, 200, 10}, GroundMask::Bedrock);
  mask.Stamp({0, -1.5f}, StampShape::Circle(), {3, 3}, 0, 0.0f);
  // Soft left half takes the full radius, the hardest right half about 0.7 of it.
  EXPECT_FALSE(mask.IsSolid({-1.4f, -1.5f}));
  EXPECT_TRUE(mask.IsSolid({1.4f, -1.5f}));
  EXPECT_FALSE(mask.IsSolid({0.7f, -1.5f}));
  for (int x = 0; x < mask.Width(); ++x)
    for (int y = 0; y < 10; ++y) ASSERT_EQ(mask.Cell(x, y), GroundMask::Bedrock);
}

TEST_F(GroundMaskTest, ShapeTextureFollowsSizeAndTurnsCounterClockwise) {
  // Opaque left half: turned 90 degrees it lies below the centre.
  KitImage half(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) half.SetPixel(x, y, Color(1, 1, 1, 1));
  StampShape shape = StampShape::FromAlpha(half);
  mask.Stamp({}, shape, {2.0f, 1.0f}, 0, 0.0f);
  EXPECT_FALSE(mask.IsSolid({-0.9f, 0.4f}));
  EXPECT_TRUE(mask.IsSolid({0.2f, 0.0f}));
  EXPECT_TRUE(mask.IsSolid({-0.5f, 0.6f}));  // beyond the half height

  SetUp();
  mask.Stamp({}, shape, {2.0f, 1.0f}, 90, 0.0f);
  EXPECT_FALSE(mask.IsSolid({0.4f, -0.9f}));
  EXPECT_TRUE(mask.IsSolid({0.0f, 0.2f}));
  EXPECT_TRUE(mask.IsSolid({0.6f, -0.5f}));
}

TEST_F(GroundMaskTest, CircleStretchesToAnEllipse) {
  mask.Stamp({}, StampShape::Circle(), {2.0f, 1.0f}, 0, 0.0f);
  EXPECT_FALSE(mask.IsSolid({0.9f, 0.0f}));
  EXPECT_TRUE(mask.IsSolid({0.0f, 0.6f}));
  SetUp();
  mask.Stamp({}, StampShape::Circle(), {2.0f, 1.0f}, 90, 0.0f);
  EXPECT_FALSE(mask.IsSolid({0.0f, 0.9f}));
  EXPECT_TRUE(mask.IsSolid({0.6f, 0.0f}));
}

TEST_F(GroundMaskTest, DirtyRegionHoldsExactlyTheCutCells) {
  StampCut a = mask.Stamp({-2, 0}, StampShape::Circle(), {1, 1}, 0, 0.0f);
  StampCut b = mask.Stamp({2, 1}, StampShape::Circle(), {0.5f, 0.5f}, 0, 0.0f);
  CellRect bound = mask.CellsTouching({-2.5f, -0.5f, 1.0f, 1.0f});
  EXPECT_TRUE(bound.United(a.rect) == bound);
  // Every cell of the rect's border rows and columns has a cut somewhere, so the rect is tight.
  for (const StampCut* cut : {&a, &b}) {
    bool left = false, right = false, bottom = false, top = false;
    for (int y = cut->rect.y0; y < cut->rect.y1; ++y) {
      left |= cut->At(cut->rect.x0, y) != StampCut::Kept;
      right |= cut->At(cut->rect.x1 - 1, y) != StampCut::Kept;
    }
    for (int x = cut->rect.x0; x < cut->rect.x1; ++x) {
      bottom |= cut->At(x, cut->rect.y0) != StampCut::Kept;
      top |= cut->At(x, cut->rect.y1 - 1) != StampCut::Kept;
    }
    EXPECT_TRUE(left && right && bottom && top);
  }
  EXPECT_TRUE(mask.TakeDirty() == a.rect.United(b.rect));
  EXPECT_TRUE(mask.TakeDirty().Empty());

  // Air and degenerate sizes change nothing.
  EXPECT_TRUE(mask.Stamp({-2, 0}, StampShape::Circle(), {0.5f, 0.5f}, 0, 0.0f).Empty());
  EXPECT_TRUE(mask.Stamp({40, 0}, StampShape::Circle(), {3, 3}, 0, 0.0f).Empty());
  EXPECT_TRUE(mask.Stamp({0, 0}, StampShape::Circle(), {0, 3}, 0, 0.0f).Empty());
  EXPECT_TRUE(mask.TakeDirty().Empty());
}

TEST_F(GroundMaskTest, CutCrumbsAreSweptButLargerPiecesStay) {
  mask = GroundMask(200, 100, kCell, {-5.0f, -2.5f});
  mask.FillRect({0, 0, 200, 40}, GroundMask::Softest);     // ground
  mask.FillRect({20, 50, 24, 54}, GroundMask::Softest);    // 16-cell crumb ...
  mask.FillRect({21, 40, 22, 50}, GroundMask::Softest);    // ... on a stalk
  mask.FillRect({120, 50, 130, 60}, GroundMask::Softest);  // 100-cell rock ...
  mask.FillRect({124, 40, 125, 50}, GroundMask::Softest);  // ... on a stalk
  mask.SetMinIslandCells(32);
  auto cutStalk = [&](int x) {
    return mask.Stamp(mask.CellCentre(x, 45), StampShape::Circle(), {0.2f, 0.2f}, 0, 0.0f);
  };
  StampCut small = cutStalk(21);
  EXPECT_EQ(small.At(22, 52), StampCut::Crumb);
  EXPECT_FALSE(mask.SolidCell(22, 52));
  EXPECT_FALSE(mask.SolidCell(21, 48));  // the stalk's stub above the cut went with it
  EXPECT_TRUE(mask.SolidCell(21, 41));   // the stub below hangs on to the ground
  StampCut large = cutStalk(124);
  EXPECT_TRUE(mask.SolidCell(125, 55));
  EXPECT_EQ(large.At(125, 55), StampCut::Kept);
}

TEST_F(GroundMaskTest, FillsFromOutlineAndPictureTheRightWayUp) {
  GroundMask hill = GroundMask::Covering({-5, -2.5f, 10, 5}, kCell);
  EXPECT_EQ(hill.Width(), 200);
  EXPECT_EQ(hill.Height(), 100);
  hill.FillPolygon({{-5, -2.5f}, {5, -2.5f}, {0, 2.0f}});
  EXPECT_TRUE(hill.IsSolid({0, 1.8f}));
  EXPECT_TRUE(hill.IsSolid({-4.8f, -2.4f}));
  EXPECT_FALSE(hill.IsSolid({-2.6f, 0.0f}));
  EXPECT_FALSE(hill.IsSolid({0, 2.2f}));

  // A picture opaque in its top rows only: the solid part is the top of the mask.
  KitImage picture(40, 20);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 40; ++x) picture.SetPixel(x, y, Color(0.4f, 0.3f, 0.2f, 1));
  GroundMask fromPicture = GroundMask::Covering({-5, -2.5f, 10, 5}, kCell);
  fromPicture.FillFromAlpha(picture);
  EXPECT_TRUE(fromPicture.IsSolid({0, 2.3f}));
  EXPECT_FALSE(fromPicture.IsSolid({0, -2.3f}));
}

TEST_F(GroundMaskTest, PointsOffTheMaskAreAir) {
  EXPECT_TRUE(mask.IsSolid({4.99f, 2.49f}));
  EXPECT_FALSE(mask.IsSolid({5.01f, 0}));
  EXPECT_FALSE(mask.IsSolid({0, -2.51f}));
  EXPECT_FALSE(mask.IsSolid({1e30f, -1e30f}));
  EXPECT_FALSE(mask.IsSolid({std::nanf(""), 0}));
}

}  // namespace
}  // namespace bv
