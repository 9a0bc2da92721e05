/*
 * Rasterises small meshes into a 16 by 16 buffer in memory and checks exact pixel values, with no
 * device involved. The fixture starts from opaque black, and Fan turns an outline into triangles
 * for one draw call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/SoftwareRasterizer.h"

namespace bv {
namespace {

class Raster : public ::testing::Test {
 protected:
  static constexpr int kW = 16, kH = 16;
  std::vector<uint32_t> pixels = std::vector<uint32_t>(kW * kH, 0xFF000000u);
  // Points into pixels, which therefore has to be declared first and must not be resized.
  PixelTarget target{pixels.data(), kW, kW, kH};

  int Red(int x, int y) const { return (pixels[y * kW + x] >> 16) & 255; }
  // All triangles share point 0, so the outline must be convex.
  void Fan(const std::vector<Vector2>& pts, Rgba8 c, PixelClip clip = {0, 0, kW, kH}) {
    Mesh m;
    for (Vector2 p : pts) m.Add(p, c);
    for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) m.Triangle(0, i, i + 1);
    SoftwareRasterizer::Draw(m, target, clip);
  }
};

TEST_F(Raster, SharedEdgesThroughPixelCentresBlendOnce) {
  // The diagonal and the outline run through pixel centres; each pixel must be hit once.
  Rgba8 half{255, 0, 0, 128};
  // The same square in both windings, as neither may be dropped.
  for (auto pts : {std::vector<Vector2>{{0.5f, 0.5f}, {8.5f, 0.5f}, {8.5f, 8.5f}, {0.5f, 8.5f}},
                   std::vector<Vector2>{{0.5f, 8.5f}, {8.5f, 8.5f}, {8.5f, 0.5f}, {0.5f, 0.5f}}}) {
    std::fill(pixels.begin(), pixels.end(), 0xFF000000u);
    Fan(pts, half);
    int covered = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        // One blend of alpha 128 over black gives 128; a second would give about 192, so a pixel
        // hit twice fails here.
        int r = Red(x, y);
        ASSERT_TRUE(r == 0 || r == 128) << x << "," << y << " = " << r;
        covered += r == 128;
      }
    }
    EXPECT_EQ(covered, 64);  // 8 x 8, the half-open rule of pixel centres
  }
}

TEST_F(Raster, ColoursInterpolateAcrossTheTriangle) {
  Mesh m;
  m.Add({0, 0}, {0, 0, 0, 255});
  m.Add({16, 0}, {255, 0, 0, 255});
  m.Add({16, 16}, {255, 0, 0, 255});
  m.Add({0, 16}, {0, 0, 0, 255});
  m.Quad(0, 1, 2, 3);
  SoftwareRasterizer::Draw(m, target, {0, 0, kW, kH});
  // Colour is taken at pixel centres: x 0 gives 0.5 / 16 * 255, about 8.
  for (int x = 0; x < kW; ++x) EXPECT_NEAR(Red(x, 8), (x + 0.5) / 16 * 255, 1) << x;
}

// The clip holds end edges, not sizes: 4 to 8 leaves columns 4..7, so column 8 stays black.
TEST_F(Raster, ClipAndBadIndicesAreRespected) {
  Fan({{0, 0}, {16, 0}, {16, 16}, {0, 16}}, {255, 0, 0, 255}, {4, 4, 8, 100});
  EXPECT_EQ(Red(5, 5), 255);
  EXPECT_EQ(Red(3, 5), 0);
  EXPECT_EQ(Red(8, 5), 0);
  EXPECT_EQ(Red(5, 15), 255);  // the clip is cut to the target

  Mesh broken;
  broken.Add({0, 0}, {0, 255, 0, 255});
  // Only vertex 0 exists, so the triangle must be skipped without reading the others.
  broken.Triangle(0, 5, -1);
  SoftwareRasterizer::Draw(broken, target, {0, 0, kW, kH});
  EXPECT_EQ((pixels[0] >> 8) & 255, 0u);
}

}  // namespace
}  // namespace bv
