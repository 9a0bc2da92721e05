/*
 * Checks which ground sprites a stamp cuts, how wide and deep the hole gets, and what the named
 * shapes look like. The fixture's Slab makes a ground sprite, StampAll cuts the sprites under the
 * shape, and the tests then probe them point by point with IsSolidAt. HoleWidth turns a row of
 * such probes into a width. The last test runs without the fixture and reads shape coverage
 * directly.
 */
#include <gtest/gtest.h>

#include "platform/kits/DestructibleSprites.h"
#include "platform/kits/GroundTestKit.h"
#include "platform/kits/StampShape.h"

namespace bv {
namespace {

using groundtest::GroundFixture;

class DestructibleSpritesTest : public GroundFixture {
 protected:
  // How wide the hole is just under the surface line.
  static float HoleWidth(const DestructibleSprite& s, float centreX, float y) {
    float width = 0;
    // Adds up the air samples over 8 units, 0.05 apart, so separate gaps are summed and the result
    // is good to about a sample. Neighbouring holes must lie outside the window or they count too.
    for (float x = centreX - 4; x <= centreX + 4; x += 0.05f)
      if (!s.IsSolidAt({x, y})) width += 0.05f;
    return width;
  }
};

struct MaskCase {
  const char* name;
  unsigned mask;
  bool cuts;
};

class DestructibleSpritesMaskTest : public DestructibleSpritesTest,
                                    public ::testing::WithParamInterface<MaskCase> {};

TEST_P(DestructibleSpritesMaskTest, StampsOnlyTheLayersInTheMask) {
  DestructibleSprite* ground = Slab(5);
  MaskCase c = GetParam();
  int changed = DestructibleSprites::StampAll({0, 0}, {5, 5}, 90, "stamps/crater1", 10, c.mask);
  // StampAll returns how many sprites it changed, and there is one slab here, so the answer is 1
  // or 0.
  EXPECT_EQ(changed, c.cuts ? 1 : 0);
  EXPECT_EQ(ground->IsSolidAt({0, -0.5f}), !c.cuts);
}

INSTANTIATE_TEST_SUITE_P(Masks, DestructibleSpritesMaskTest,
                         ::testing::Values(MaskCase{"AllLayers", ~0u, true},
                                           MaskCase{"ItsLayer", 1u << 5, true},
                                           MaskCase{"AnotherLayer", 1u << 3, false},
                                           MaskCase{"AllButItsLayer", ~(1u << 5), false},
                                           MaskCase{"None", 0u, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DestructibleSpritesTest, StampReachesEverySpriteUnderIt) {
  DestructibleSprite* a = Slab(0, {0, 0});
  DestructibleSprite* b = Slab(0, {0, -4});  // right under the first
  DestructibleSprite* far = Slab(0, {100, 0});
  // The circle has radius 1.5 and covers y from -5.5 to -2.5. Both probes below sit 0.5 from its
  // centre, one in each slab, while the third slab is 100 units away.
  EXPECT_EQ(DestructibleSprites::StampAll({0, -4}, {3, 3}, 90, "circle", 0, ~0u), 2);
  EXPECT_FALSE(a->IsSolidAt({0, -3.5f}));
  EXPECT_FALSE(b->IsSolidAt({0, -4.5f}));
  EXPECT_TRUE(far->IsSolidAt({100, -2}));
}

TEST_F(DestructibleSpritesTest, ShellCraterIsABitSmallerThanATank) {
  DestructibleSprite* ground = Slab();
  for (const char* shape : {"stamps/crater1", "stamps/crater2", "stamps/crater3"}) {
    // Index 13 is the digit that ends the name. Spacing the craters 12 apart keeps the 4-unit
    // reach of HoleWidth on either side clear of the next hole.
    float x = shape[13] == '1' ? -12.0f : shape[13] == '2' ? 0.0f : 12.0f;
    DestructibleSprites::StampAll({x, 0}, {5, 5}, 90, shape, 10, ~0u);
    float width = HoleWidth(*ground, x, -0.2f);
    EXPECT_LT(width, 4.8f) << shape;  // a tank is about 5 long and still spans it
    EXPECT_GT(width, 3.0f) << shape;  // yet the hole is big enough to drive down into
    EXPECT_FALSE(ground->IsSolidAt({x, -1.2f})) << shape;
    EXPECT_TRUE(ground->IsSolidAt({x, -2.4f})) << shape;
  }
}

TEST_F(DestructibleSpritesTest, HarderGroundTakesASmallerHole) {
  DestructibleSprite* ground = Slab();
  DestructibleSprites::StampAll({-8, 0}, {5, 5}, 90, "circle", 0, ~0u);
  DestructibleSprites::StampAll({8, 0}, {5, 5}, 90, "circle", 20, ~0u);
  EXPECT_GT(HoleWidth(*ground, -8, -0.2f), HoleWidth(*ground, 8, -0.2f) + 0.5f);
}

TEST(DestructibleSpritesShapes, CratersAreRaggedAndDistinct) {
  const StampShape& one = DestructibleSprites::Shape("stamps/crater1");
  const StampShape& two = DestructibleSprites::Shape("stamps/crater2");
  EXPECT_FALSE(one.IsCircle());
  // Equal addresses show that asking twice gives the same stored shape, not a new one.
  EXPECT_EQ(&one, &DestructibleSprites::Shape("stamps/crater1"));
  EXPECT_GE(one.Coverage(0.5f, 0.5f), 0.99f);
  EXPECT_EQ(one.Coverage(0.02f, 0.02f), 0.0f);
  // The rim wanders: around the ring some points are in and some out, and the two differ.
  int in = 0, differ = 0;
  for (int i = 0; i < 64; ++i) {
    float a = 2 * Mathf::PI * i / 64;
    // Samples a ring of radius 0.45 about the middle of the unit square, so u and v stay between
    // 0.05 and 0.95.
    float u = 0.5f + 0.45f * std::cos(a), v = 0.5f + 0.45f * std::sin(a);
    bool inOne = one.Coverage(u, v) >= 0.5f;
    in += inOne;
    differ += inOne != (two.Coverage(u, v) >= 0.5f);
  }
  EXPECT_GT(in, 4);
  EXPECT_LT(in, 60);
  EXPECT_GT(differ, 4);
  EXPECT_TRUE(DestructibleSprites::Shape("circle").IsCircle());
  // An unknown name falls back to the circle.
  EXPECT_TRUE(DestructibleSprites::Shape("no/such/shape").IsCircle());
}

}  // namespace
}  // namespace bv
