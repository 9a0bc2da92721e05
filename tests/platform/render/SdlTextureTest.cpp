/*
 * Uploads small textures with known colours, draws them enlarged and probes pixels well inside
 * each colour area. Solid and Halves build the RGBA buffers, and the fixture provides the device
 * and the frame to read back. Halves shows orientation: where red and green end up reveals a turn,
 * a flip or a wrong source area. The later tests cover refused updates, loading from PNG, and
 * textures that belong to another device or outlive their own.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "OffscreenFixture.h"
#include "platform/engine/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/SdlTexture.h"

namespace bv {
namespace {

// Builds tightly packed rows, four bytes per pixel in the order r, g, b, a.
std::vector<uint8_t> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  std::vector<uint8_t> px;
  for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b, a});
  return px;
}

// Left half red, right half green.
std::vector<uint8_t> Halves(int w, int h) {
  std::vector<uint8_t> px;
  // Rows form the outer loop because the buffer is read row by row from the top.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px.insert(px.end(), {uint8_t(x < w / 2 ? 255 : 0), uint8_t(x < w / 2 ? 0 : 255), 0, 255});
  return px;
}

using Textures = OffscreenFixture;

// The expected values are texel times tint: 200, 100, 50 with half red and blue gives 100, 100,
// 25. Half alpha over the black background halves all three instead.
TEST_F(Textures, TintMultipliesEveryChannel) {
  auto px = Solid(4, 4, 200, 100, 50);
  auto t = device->CreateTexture(4, 4, px.data());
  ASSERT_NE(t, nullptr);
  struct Case {
    Color tint;
    int r, g, b;
  } cases[] = {{{1, 1, 1, 1}, 200, 100, 50},
               {{0.5f, 1, 0.5f, 1}, 100, 100, 25},
               {{1, 1, 1, 0.5f}, 100, 50, 25},
               {{0, 0, 0, 1}, 0, 0, 0}};
  for (const Case& c : cases) {
    // Drawn upright and turned, as the tint must act the same in both. The probe is the centre of
    // the quad, which stays covered at either angle.
    for (float rotation : {0.0f, 30.0f}) {
      Again();
      TextureDraw d;
      d.dest = {50, 50, 100, 100};
      d.tint = c.tint;
      d.rotation = rotation;
      device->DrawTexture(*t, d);
      Finish();
      EXPECT_NEAR(Red(100, 100), c.r, 3) << "rotation " << rotation;
      EXPECT_NEAR(Green(100, 100), c.g, 3) << "rotation " << rotation;
      EXPECT_NEAR(Blue(100, 100), c.b, 3) << "rotation " << rotation;
    }
  }
}

// The quad is centred on (100, 100), so a quarter turn about the default pivot makes it span x
// 75..125 and y 50..150. Turning the wrong way would swap red and green.
TEST_F(Textures, RotationIsClockwiseAboutThePivot) {
  auto px = Halves(8, 4);
  auto t = device->CreateTexture(8, 4, px.data());
  TextureDraw d;
  d.dest = {50, 75, 100, 50};
  d.rotation = 90;
  device->DrawTexture(*t, d);
  Finish();
  // Clockwise on screen: the left (red) half turns to the top.
  EXPECT_GT(Red(100, 70), 200);
  EXPECT_GT(Green(100, 130), 200);
  EXPECT_EQ(Red(60, 100) + Green(60, 100), 0);  // the old left end is empty now

  Again();
  // The corner (50, 75) now stays fixed and the quad covers x 0..50, y 75..175, with red in its
  // upper half.
  d.pivot = {0, 0};  // about the top-left corner: the quad swings down-left of it
  device->DrawTexture(*t, d);
  Finish();
  EXPECT_GT(Red(35, 90), 200);
  EXPECT_EQ(Red(100, 100) + Green(100, 100), 0);
}

TEST_F(Textures, SourceRectAndFlips) {
  auto px = Halves(8, 4);
  auto t = device->CreateTexture(8, 4, px.data());
  TextureDraw d;
  d.dest = {0, 0, 100, 50};
  // Selects the green half only, so both ends of the first quad must be green.
  d.source = {4, 0, 4, 4};
  device->DrawTexture(*t, d);
  // An empty source rectangle stands for the whole texture.
  d.source = {};
  d.dest = {0, 100, 100, 50};
  d.flipX = true;
  device->DrawTexture(*t, d);
  d.dest = {100, 100, 100, 50};
  // A half turn moves green to the left just as the flip does, since the picture does not vary
  // from top to bottom.
  d.rotation = 180;
  d.flipX = false;
  device->DrawTexture(*t, d);
  Finish();
  EXPECT_GT(Green(10, 25), 200);
  EXPECT_GT(Green(90, 25), 200);
  EXPECT_GT(Green(10, 125), 200);
  EXPECT_GT(Red(90, 125), 200);
  EXPECT_GT(Green(110, 125), 200);
  EXPECT_GT(Red(190, 125), 200);
}

// The corners run top-left, top-right, bottom-right, bottom-left. The top edge slopes from y 20 to
// 40, so (100, 10) lies above it and must stay empty. A null source means the whole texture; with
// the right half as source, even the left side turns green.
TEST_F(Textures, QuadStretchesOverItsCorners) {
  auto px = Halves(8, 4);
  auto t = device->CreateTexture(8, 4, px.data());
  Vector2 corners[4] = {{20, 20}, {180, 40}, {180, 160}, {20, 180}};
  Rect right{4, 0, 4, 4};
  device->DrawTextureQuad(*t, corners, nullptr, {1, 1, 1, 1});
  Finish();
  EXPECT_GT(Red(40, 100), 200);
  EXPECT_GT(Green(160, 100), 200);
  EXPECT_EQ(Red(100, 10) + Green(100, 10), 0);

  Again();
  device->DrawTextureQuad(*t, corners, &right, {1, 1, 1, 1});
  Finish();
  EXPECT_GT(Green(40, 100), 200);
}

// Each texel is drawn 20 pixels wide, so the blue patch starts at x 100 and the green one fills
// the first 40 by 40 pixels.
TEST_F(Textures, UpdateReplacesOnlyTheSubRectangle) {
  auto px = Solid(10, 10, 255, 0, 0);
  auto t = device->CreateTexture(10, 10, px.data());
  auto patch = Solid(5, 10, 0, 0, 255);
  ASSERT_TRUE(t->Update(5, 0, 5, 10, patch.data()));
  // A patch taken from a wider buffer: pitch says how long its rows are.
  std::vector<uint8_t> wide = Solid(8, 2, 0, 255, 0);
  // The pitch counts bytes: 8 pixels of 4 bytes make 32 per row, although only 2 pixels of each
  // row are used.
  ASSERT_TRUE(t->Update(0, 0, 2, 2, wide.data(), 8 * 4));
  TextureDraw d;
  d.dest = {0, 0, 200, 200};
  device->DrawTexture(*t, d);
  Finish();
  EXPECT_GT(Red(50, 100), 200);
  EXPECT_GT(Blue(150, 100), 200);
  EXPECT_GT(Green(10, 10), 200);
}

// The bad updates are one that runs past the edge, a negative origin, an empty size and null
// pixels. With the two impossible texture sizes that makes six calls and six warnings. The final
// draw shows that no green got in.
TEST_F(Textures, BadUpdatesAreRefusedAndLeaveThePixels) {
  std::vector<std::string> warnings;
  Log::Sink old = Log::SetSink(
      [&](LogLevel, const std::string&, const std::string& t) { warnings.push_back(t); });
  auto px = Solid(4, 4, 255, 0, 0);
  auto t = device->CreateTexture(4, 4, px.data());
  auto patch = Solid(4, 4, 0, 255, 0);
  EXPECT_FALSE(t->Update(2, 2, 4, 4, patch.data()));
  EXPECT_FALSE(t->Update(-1, 0, 2, 2, patch.data()));
  EXPECT_FALSE(t->Update(0, 0, 0, 2, patch.data()));
  EXPECT_FALSE(t->Update(0, 0, 2, 2, nullptr));
  EXPECT_EQ(device->CreateTexture(0, 5), nullptr);
  EXPECT_EQ(device->CreateTexture(-3, 5), nullptr);
  Log::SetSink(old);
  EXPECT_EQ(warnings.size(), 6u);

  TextureDraw d;
  d.dest = {0, 0, 200, 200};
  device->DrawTexture(*t, d);
  Finish();
  EXPECT_GT(Red(150, 150), 200);
  EXPECT_EQ(Green(150, 150), 0);
}

// A texture created without pixel data must be fully transparent, not black or random, so the blue
// behind it shows unchanged.
TEST_F(Textures, NewTextureIsTransparent) {
  device->FillRect({0, 0, 200, 200}, {0, 0, 1, 1});
  auto t = device->CreateTexture(16, 16);
  TextureDraw d;
  d.dest = {0, 0, 200, 200};
  device->DrawTexture(*t, d);
  Finish();
  EXPECT_EQ(Blue(100, 100), 255);
}

// Both devices load the same file, and the null device must report the real size too. The file is
// removed before drawing, so the texture cannot depend on it any longer.
TEST_F(Textures, PngLoadsWithItsSizeAndPixels) {
  Image image{6, 3, 4, Halves(6, 3)};
  std::string path = (std::filesystem::temp_directory_path() / "bv_render_tex.png").string();
  ASSERT_TRUE(ImageFile::SavePng(image, path));
  auto t = device->LoadTexture(path);
  NullRenderDevice null;
  auto sized = null.LoadTexture(path);
  std::remove(path.c_str());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Width(), 6);
  EXPECT_EQ(t->Height(), 3);
  ASSERT_NE(sized, nullptr);
  EXPECT_EQ(sized->Width(), 6);
  TextureDraw d;
  d.dest = {0, 0, 200, 200};
  device->DrawTexture(*t, d);
  Finish();
  EXPECT_GT(Red(20, 100), 200);
  EXPECT_GT(Green(180, 100), 200);

  std::vector<std::string> warnings;
  Log::Sink old = Log::SetSink(
      [&](LogLevel, const std::string&, const std::string& t) { warnings.push_back(t); });
  EXPECT_EQ(device->LoadTexture("/nonexistent-dir/ground.png"), nullptr);
  Log::SetSink(old);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("ground.png"), std::string::npos);
}

// A texture from another device is drawn only to show that the call survives it.
TEST_F(Textures, ForeignAndOrphanedTexturesAreHarmless) {
  NullRenderDevice null;
  auto foreign = null.CreateTexture(4, 4);
  Log::Sink old = Log::SetSink([](LogLevel, const std::string&, const std::string&) {});
  TextureDraw d;
  d.dest = {0, 0, 200, 200};
  device->DrawTexture(*foreign, d);

  auto px = Solid(4, 4, 255, 0, 0);
  auto orphan = device->CreateTexture(4, 4, px.data());
  device->EndFrame();
  open = false;
  // Destroying an SDL renderer also frees its textures. The orphan must notice this, refuse the
  // update and not free its handle a second time.
  device.reset();
  EXPECT_FALSE(orphan->Update(0, 0, 1, 1, px.data()));
  orphan.reset();  // must not free what the renderer already freed
  Log::SetSink(old);
}

}  // namespace
}  // namespace bv
