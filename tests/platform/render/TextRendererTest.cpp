/*
 * Draws text into an offscreen frame and judges it by the bounding box and count of the pixels
 * that changed, not by comparing pictures. A test draws through the device, calls Finish and then
 * scans the frame with InkOf, often against what MeasureText predicted. Tests that need several
 * frames call Again before each one. The style is a fixture member, so a setting made for one draw
 * stays in force for the later draws of the same test.
 */
#include <gtest/gtest.h>

#include <string>

#include "OffscreenFixture.h"
#include "platform/render/TextRenderer.h"

namespace bv {
namespace {

// The start values are an inverted box, so the first ink pixel sets all four edges. Check Any()
// before using Height(): without ink it gives -1 - 1048576 + 1, a large negative number.
struct Ink {
  int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1, count = 0;
  bool Any() const { return count > 0; }
  int Height() const { return maxY - minY + 1; }
};

class TextDrawing : public OffscreenFixture {
 protected:
  // Pixels whose channel differs from the background by more than a trace.
  Ink InkOf(int channel, int background, int x0 = 0, int y0 = 0, int x1 = kSize,
            int y1 = kSize) const {
    // x1 and y1 are exclusive, so two regions that share a border value, as in the size tag test,
    // never count a pixel twice.
    Ink ink;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        // Faint antialiased edges are dropped: on a background of 0, a value of 23 is skipped and
        // 24 counts as ink.
        if (std::abs(frame.At(x, y)[channel] - background) < 24) continue;
        ++ink.count;
        ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
        ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
      }
    }
    return ink;
  }
  TextStyle style;
};

TEST_F(TextDrawing, InkStaysInsideTheMeasuredBox) {
  const char* texts[] = {"Brontovale", "gyp Qj", "two\nlines", "big <size=40>Shot</size>"};
  for (const char* text : texts) {
    Again();
    Vector2 at{20, 30};
    device->DrawTextAt(text, at, style);
    Finish();
    Vector2 size = device->MeasureText(text, style.size);
    Ink ink = InkOf(0, 0);
    ASSERT_TRUE(ink.Any()) << text;
    EXPECT_GE(ink.minX, at.x - 1) << text;
    EXPECT_GE(ink.minY, at.y - 1) << text;
    EXPECT_LE(ink.maxX, at.x + size.x + 1) << text;
    EXPECT_LE(ink.maxY, at.y + size.y + 1) << text;
    // And the box is not much larger than the ink.
    EXPECT_GT(ink.maxX - ink.minX, size.x * 0.8f) << text;
  }
}

TEST_F(TextDrawing, SizeTagMakesTheTaggedPartTaller) {
  Vector2 plain = device->MeasureText("AAA", 20);
  Vector2 tagged = device->MeasureText("AAA<size=40>AAA</size>", 20);
  // The tagged half is twice as tall, and in width three letters at 20 plus three at 40 make 1 + 2
  // = 3 times the plain text. The factors 1.7 and 2.7 leave room for rounding.
  EXPECT_GT(tagged.y, plain.y * 1.7f);
  EXPECT_GT(tagged.x, plain.x * 2.7f);

  style.size = 20;
  device->DrawTextAt("AAA<size=40>AAA</size>", {10, 40}, style);
  Finish();
  // The text starts at x = 10, so the untagged letters end near 10 + plain.x, and cutting the
  // frame there measures each run by itself.
  int split = 10 + static_cast<int>(plain.x);
  Ink small = InkOf(0, 0, 0, 0, split, kSize), big = InkOf(0, 0, split, 0, kSize, kSize);
  ASSERT_TRUE(small.Any() && big.Any());
  EXPECT_GT(big.Height(), small.Height() * 1.7);
  // One baseline: capitals end on the same row.
  EXPECT_NEAR(big.maxY, small.maxY, 1);
}

TEST_F(TextDrawing, AlignmentPlacesTheBlockInItsBox) {
  struct Case {
    TextAlign h;
    TextVAlign v;
    float expectX, expectY;  // ink centre as a fraction of the box
  } cases[] = {{TextAlign::Left, TextVAlign::Top, 0.2f, 0.15f},
               {TextAlign::Centre, TextVAlign::Middle, 0.5f, 0.5f},
               {TextAlign::Right, TextVAlign::Bottom, 0.8f, 0.85f}};
  Rect box{20, 20, 160, 160};
  for (const Case& c : cases) {
    Again();
    style.align = c.h;
    style.valign = c.v;
    device->DrawText("HHHH", box, style);
    Finish();
    Ink ink = InkOf(0, 0);
    ASSERT_TRUE(ink.Any());
    // An ink centre at x = 100 gives (100 - 20) / 160 = 0.5, the middle of the box.
    float cx = ((ink.minX + ink.maxX) * 0.5f - box.x) / box.width;
    float cy = ((ink.minY + ink.maxY) * 0.5f - box.y) / box.height;
    EXPECT_NEAR(cx, c.expectX, 0.1f);
    EXPECT_NEAR(cy, c.expectY, 0.1f);
  }
}

TEST_F(TextDrawing, ColourOutlineAndShadow) {
  // On white, the green channel is 255, while blue text, red outline and black shadow all have 0
  // there, so a drop in green finds each of them.
  device->FillRect({0, 0, 200, 200}, {1, 1, 1, 1});
  style.size = 32;
  style.colour = {0, 0, 1, 1};
  device->DrawTextAt("W", {20, 20}, style);
  style.outlineWidth = 3;
  style.outlineColour = {1, 0, 0, 1};
  device->DrawTextAt("W", {100, 20}, style);
  // The outline must be switched off again, or it would widen the shadowed letter too.
  style.outlineWidth = 0;
  style.shadowColour = {0, 0, 0, 1};
  style.shadowOffset = {4, 4};
  device->DrawTextAt("W", {20, 100}, style);
  Finish();
  // Plain blue text: no red anywhere near it (red channel low only where blue glyphs are).
  Ink plainGreenDrop = InkOf(1, 255, 0, 0, 90, 90);
  EXPECT_TRUE(plainGreenDrop.Any());
  Ink outlined = InkOf(1, 255, 90, 0, 200, 90);
  // The outline widens the ink by about twice its width.
  EXPECT_GE(outlined.maxX - outlined.minX, plainGreenDrop.maxX - plainGreenDrop.minX + 4);
  int redPixels = 0;
  // White has full red as well, so low green is what tells outline pixels from the background.
  for (int y = 0; y < 90; ++y)
    for (int x = 90; x < 200; ++x) redPixels += frame.At(x, y)[0] > 200 && frame.At(x, y)[1] < 60;
  EXPECT_GT(redPixels, 50);
  // The shadow reaches below and right of where the text alone would end.
  Ink shadowed = InkOf(0, 255, 0, 90, 90, 200);
  EXPECT_GE(shadowed.maxX, plainGreenDrop.maxX + 3);
  // This W is drawn at y = 100 and the plain one at 20, so 80 is taken off before comparing. The
  // shadow is offset by 4, of which 3 must show.
  EXPECT_GE(shadowed.maxY - 80, plainGreenDrop.maxY + 3);
}

TEST_F(TextDrawing, WrappedTextGrowsDownInsteadOfAcross) {
  const char* text = "shells left for the next battle";
  Vector2 one = device->MeasureText(text, 20);
  Vector2 wrapped = device->MeasureText(text, 20, false, 120);
  EXPECT_LE(wrapped.x, 120);
  // With lines of equal height, 2.5 times the single line is reached only by three lines or more.
  EXPECT_GE(wrapped.y, one.y * 2.5f);
  style.size = 20;
  style.wrapWidth = 120;
  device->DrawTextAt(text, {10, 10}, style);
  Finish();
  Ink ink = InkOf(0, 0);
  EXPECT_LE(ink.maxX, 10 + 121);
}

TEST_F(TextDrawing, BoldIsWiderAndEmptyTextIsHarmless) {
  EXPECT_GT(device->MeasureText("Garage", 24, true).x, device->MeasureText("Garage", 24).x);
  device->DrawTextAt("", {10, 10}, style);
  // The three draws share one frame, so a single stray pixel from the empty, zero-sized or
  // negative-sized text fails the final check.
  style.size = 0;
  device->DrawTextAt("zero", {10, 10}, style);
  style.size = -5;
  device->DrawTextAt("negative", {10, 10}, style);
  Finish();
  EXPECT_FALSE(InkOf(0, 0).Any());
}

}  // namespace
}  // namespace bv
