/*
 * Cuts and edits a piece of ground and checks that its three forms agree: the mask that answers
 * solidity, the picture that is drawn and the outline the physics uses. Stamp updates them
 * together, while direct mask edits need a Refresh. Chunks touched by either are collected until
 * TakeChangedChunks hands them out and clears the list.
 */
#include <gtest/gtest.h>

#include "platform/kits/ChainChecks.h"
#include "platform/kits/DestructibleGround.h"

namespace bv {
namespace {

using namespace chainchecks;

// A 20 x 6 unit hill, the size of a small level's ground sprite.
class DestructibleGroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ground = DestructibleGround::FromOutline(
        {{-10, -3}, {10, -3}, {10, 0}, {2, 2.5f}, {-6, 1}, {-10, 1}}, {-10, -3, 20, 6},
        Color(0.5f, 0.4f, 0.2f, 1));
    // Building the ground marks chunks as changed too; taking them here leaves each test with its
    // own changes.
    ground.TakeChangedChunks();
  }
  // Maps a ground position to a picture pixel. Picture rows run from the top, so y is flipped:
  // local y 2 in bounds from -3 to 3 is 5/6 of the way up, or 1/6 from the top. The point must lie
  // inside the bounds.
  int PixelAlpha(Vector2 local) const {
    const KitImage& img = ground.Colour().Image();
    Rect b = ground.Mask().Bounds();
    int px = static_cast<int>((local.x - b.x) / b.width * img.Width());
    int py = static_cast<int>((1.0f - (local.y - b.y) / b.height) * img.Height());
    return img.Alpha(px, py);
  }

  DestructibleGround ground;
};

TEST_F(DestructibleGroundTest, StampKeepsMaskPictureAndOutlineInStep) {
  Vector2 hit{2.0f, 2.0f};
  ASSERT_TRUE(ground.IsSolid(hit));
  ASSERT_EQ(PixelAlpha(hit), 255);
  StampCut cut = ground.Stamp(hit, StampShape::Circle(), {3, 3}, 90, 0.0f);
  ASSERT_FALSE(cut.Empty());
  EXPECT_FALSE(ground.IsSolid(hit));
  EXPECT_FALSE(ground.IsSolid(hit + Vector2{0, -1.4f}));
  // The stamp is 3 units across, so its edge lies 1.5 below the centre, between the two probes.
  EXPECT_TRUE(ground.IsSolid(hit + Vector2{0, -1.6f}));
  EXPECT_EQ(PixelAlpha(hit + Vector2{0, -1.4f}), 0);
  EXPECT_EQ(PixelAlpha(hit + Vector2{0, -1.7f}), 255);

  std::vector<int> changed = ground.TakeChangedChunks();
  ASSERT_FALSE(changed.empty());
  for (int id : changed) {
    Rect b = ground.Contours().ChunkBounds(id);
    EXPECT_LT(b.x, hit.x + 1.5f + 0.3f);
    EXPECT_GT(b.x + b.width, hit.x - 1.5f - 0.3f);
  }
  // Called for the failures it reports at gaps; the loops themselves are not needed.
  StitchLoops(ground.Contours());
  ExpectBoundaryCovered(ground.Mask(), ground.Contours(), ground.Mask().CellSize());
  ExpectPhysicsReady(ground.Contours());
}

TEST_F(DestructibleGroundTest, HandEditsCatchUpOnRefresh) {
  // Cells count from the bottom left and are 0.05 units wide, so 30 rows make 1.5 units.
  ground.Mask().FillRect({0, 0, 400, 30}, GroundMask::EmptyCell);  // the bottom 1.5 units
  ground.Refresh();
  EXPECT_FALSE(ground.IsSolid({0, -2.0f}));
  EXPECT_EQ(PixelAlpha({0, -2.0f}), 0);
  EXPECT_FALSE(ground.TakeChangedChunks().empty());
  ExpectBoundaryCovered(ground.Mask(), ground.Contours(), ground.Mask().CellSize());
}

TEST(DestructibleGroundPictureTest, PictureAlphaIsTheGround) {
  KitImage picture(64, 32);
  for (int y = 16; y < 32; ++y)
    for (int x = 0; x < 64; ++x) picture.SetPixel(x, y, Color(0.3f, 0.6f, 0.2f, 1));
  DestructibleGround ground = DestructibleGround::FromPicture(picture, {-3.2f, -1.6f, 6.4f, 3.2f});
  EXPECT_TRUE(ground.IsSolid({0, -1.0f}));
  EXPECT_FALSE(ground.IsSolid({0, 1.0f}));
  ground.Stamp({0, -0.5f}, StampShape::Circle(), {1, 1}, 0, 0.0f);
  EXPECT_FALSE(ground.IsSolid({0, -0.5f}));
  // At 0.1 units to the pixel, (0, -0.5) is 3.2 / 0.1 = 32 across and 2.1 / 0.1 = 21 down.
  EXPECT_EQ(ground.Colour().Image().Alpha(32, 21), 0);
  EXPECT_EQ(ground.Colour().Image().Width(), 64);
}

}  // namespace
}  // namespace bv
