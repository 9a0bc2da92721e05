/*
 * Checks that cutting the mask also repaints the ground picture: cut pixels turn clear, those
 * beside the hole darken, and the rest keep their bytes. StampAt cuts the mask first and hands the
 * resulting StampCut to the colour, and the tests compare the picture with a copy taken before.
 * The suite runs with the picture at the mask's resolution, at twice it and at half, so pixels and
 * cells don't always match one to one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/kits/GroundColour.h"
#include "platform/kits/GroundMask.h"

namespace bv {
namespace {

constexpr float kCell = 0.05f;
const Color kEarth(0.6f, 0.5f, 0.3f, 1.0f);

// 5 x 3 units of solid ground under a picture scale times the mask's resolution.
class GroundColourTest : public ::testing::TestWithParam<float> {
 protected:
  void SetUp() override {
    // 100 x 60 cells of 0.05 make 5 x 3 units, and the corner at (-2.5, -1.5) puts the origin in
    // the middle.
    mask = GroundMask(100, 60, kCell, {-2.5f, -1.5f});
    mask.FillRect(mask.AllCells(), GroundMask::Softest);
    int w = static_cast<int>(100 * GetParam()), h = static_cast<int>(60 * GetParam());
    colour = GroundColour(KitImage(w, h, kEarth));
    // Copied from the stored picture, so later comparisons are byte for byte with what the class
    // really holds.
    original = colour.Image();
  }
  StampCut StampAt(Vector2 centre, float diameter) {
    StampCut cut = mask.Stamp(centre, StampShape::Circle(), {diameter, diameter}, 0, 0.0f);
    colour.ApplyCut(mask, cut);
    return cut;
  }
  // The cell under the centre of a pixel.
  void CellUnder(int px, int py, int& cx, int& cy) const {
    const KitImage& img = colour.Image();
    cx = static_cast<int>((px + 0.5f) * mask.Width() / img.Width());
    // Picture rows count down from the top and cell rows up from the bottom. At scale 2 the
    // picture is 120 high, so pixel row 0 gives 119.5 * 60 / 120 = 59.75, which is cell row 59,
    // the top one.
    cy = static_cast<int>((img.Height() - py - 0.5f) * mask.Height() / img.Height());
  }
  bool Unchanged(int px, int py) const {
    const std::uint8_t* a = colour.Image().Pixel(px, py);
    const std::uint8_t* b = original.Pixel(px, py);
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
  }

  GroundMask mask;
  GroundColour colour;
  KitImage original;
};

TEST_P(GroundColourTest, HoleGoesClearAndItsRimScorchesInsideTheDirtyRect) {
  StampCut cut = StampAt({0.2f, -0.1f}, 1.2f);
  // Taking the dirty rect also clears it, which the last check of this test relies on.
  PixelRect dirty = colour.TakeDirtyPixels();
  ASSERT_FALSE(dirty.Empty());
  const KitImage& img = colour.Image();
  int clear = 0, scorched = 0;
  for (int py = 0; py < img.Height(); ++py) {
    for (int px = 0; px < img.Width(); ++px) {
      int cx, cy;
      CellUnder(px, py, cx, cy);
      bool inDirty = px >= dirty.x && px < dirty.x + dirty.width && py >= dirty.y &&
                     py < dirty.y + dirty.height;
      if (!inDirty) {
        ASSERT_TRUE(Unchanged(px, py)) << px << "," << py;
        continue;
      }
      if (cut.At(cx, cy) != StampCut::Kept) {
        ASSERT_EQ(img.Alpha(px, py), 0) << px << "," << py;
        ++clear;
        continue;
      }
      // Looks at the 3 x 3 block around a cell that was kept, so diagonal neighbours count as
      // beside the hole. Cells swept away as crumbs don't count, since just those cut by the shape
      // itself are matched.
      bool besideHole = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) besideHole |= cut.At(cx + dx, cy + dy) == StampCut::Shape;
      float distance = Vector2::Distance(mask.CellCentre(cx, cy), {0.2f, -0.1f});
      if (besideHole) {
        ASSERT_LT(img.Pixel(px, py)[0], original.Pixel(px, py)[0] - 40) << px << "," << py;
        ASSERT_EQ(img.Alpha(px, py), 255);
        ++scorched;
      } else if (distance > 0.6f + 5 * kCell) {
        // The hole's radius is 0.6 and the scorch may reach five cells, 0.25, further. Pixels
        // between the rim cells and 0.85 are left unchecked because their shade may vary.
        ASSERT_TRUE(Unchanged(px, py)) << "scorched too far out at " << px << "," << py;
      }
    }
  }
  EXPECT_GT(clear, 0);
  EXPECT_GT(scorched, 0);
  EXPECT_TRUE(colour.TakeDirtyPixels().Empty());
}

TEST_P(GroundColourTest, OldScorchStaysAsItWasWhenTheNextHoleIsElsewhere) {
  StampAt({-1.5f, 0}, 0.6f);
  KitImage afterFirst = colour.Image();
  StampAt({1.5f, 0}, 0.6f);
  const KitImage& img = colour.Image();
  // The second hole spans x from 1.2 to 1.8, so the left half of the picture, with the first hole
  // and its scorch, must not change at all.
  for (int py = 0; py < img.Height(); ++py)
    for (int px = 0; px < img.Width() / 2; ++px)
      for (int c = 0; c < 4; ++c) ASSERT_EQ(img.Pixel(px, py)[c], afterFirst.Pixel(px, py)[c]);
}

TEST_P(GroundColourTest, TintLeavesThePixelsAlone) {
  // The tint is kept apart from the picture, so changing it marks no pixels dirty.
  colour.Tint(Color(1, 1, 1, 0.25f));
  EXPECT_EQ(colour.TintColour(), Color(1, 1, 1, 0.25f));
  EXPECT_EQ(colour.Image().Bytes(), original.Bytes());
  EXPECT_TRUE(colour.TakeDirtyPixels().Empty());
}

INSTANTIATE_TEST_SUITE_P(PictureScale, GroundColourTest, ::testing::Values(1.0f, 2.0f, 0.5f),
                         [](const auto& info) {
                           return info.param == 1.0f ? std::string("SameAsMask")
                                  : info.param > 1   ? std::string("Finer")
                                                     : std::string("Coarser");
                         });

}  // namespace
}  // namespace bv
