/*
 * Lays out tagged text with made-up font metrics, so that each position can be worked out by hand.
 * Lay runs TextLayout::Build and returns the texts and sizes of the runs, while the layout member
 * keeps positions and lines for closer checks until the next Build.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/TextLayout.h"

namespace bv {
namespace {

// Every character is half the size wide; bold adds one pixel per character.
class FixedMetrics : public FontMetrics {
 public:
  // At size 20 a plain character is 10 wide, the figure most tests here build on.
  float Width(std::string_view text, int size, bool bold) override {
    return static_cast<float>(text.size()) * (size * 0.5f + (bold ? 1 : 0));
  }
  float Ascent(int size, bool) override { return size * 0.8f; }
  float LineHeight(int size, bool) override { return static_cast<float>(size); }
};

// Holds copies of the run texts, so a result does not depend on the layout or its input.
struct Laid {
  std::vector<std::string> texts;
  std::vector<int> sizes;
};

class TextLayoutTest : public ::testing::Test {
 protected:
  // A wrap of 0 means no wrapping.
  Laid Lay(std::string_view text, float size = 20, float wrap = 0, float scale = 1,
           TextAlign align = TextAlign::Left) {
    layout.Build(text, size, scale, false, wrap, align, metrics);
    Laid out;
    for (const TextRun& r : layout.Runs()) {
      out.texts.emplace_back(r.text);
      out.sizes.push_back(r.size);
    }
    return out;
  }
  FixedMetrics metrics;
  TextLayout layout;
};

// A closing tag returns to the enclosing size, not to the default: "z" goes back to 10, not 20.
// Fractions are rounded, so 12.6 becomes 13.
TEST_F(TextLayoutTest, SizeTagsSplitRunsAndNest) {
  struct Case {
    const char* text;
    std::vector<std::string> runs;
    std::vector<int> sizes;
  } cases[] = {
      {"plain", {"plain"}, {20}},
      {"a<size=40>big</size>b", {"a", "big", "b"}, {20, 40, 20}},
      {"<size=10>x<size=30>y</size>z</size>", {"x", "y", "z"}, {10, 30, 10}},
      {"<size=12.6>r</size>", {"r"}, {13}},
      // Not size tags: kept as written.
      {"1 < 2 > 0", {"1 < 2 > 0"}, {20}},
      {"<size=>x", {"<size=>x"}, {20}},
      {"<size=-3>x", {"<size=-3>x"}, {20}},
      {"<b>x</b>", {"<b>x</b>"}, {20}},
      {"stray</size>", {"stray</size>"}, {20}},
      // An unclosed tag runs to the end.
      {"a<size=30>b", {"a", "b"}, {20, 30}},
  };
  for (const Case& c : cases) {
    Laid l = Lay(c.text);
    EXPECT_EQ(l.texts, c.runs) << c.text;
    EXPECT_EQ(l.sizes, c.sizes) << c.text;
  }
}

// The ascents are 16 and 32, so the small run has to start 16 lower for the baselines to meet. The
// taller run alone sets the line height of 40.
TEST_F(TextLayoutTest, TaggedRunsShareTheBaselineAndRaiseTheLine) {
  Lay("ab<size=40>CD</size>");
  ASSERT_EQ(layout.Runs().size(), 2u);
  const TextRun& small = layout.Runs()[0];
  const TextRun& big = layout.Runs()[1];
  EXPECT_FLOAT_EQ(big.x, 20);  // two characters of 10
  EXPECT_FLOAT_EQ(small.y + 20 * 0.8f, big.y + 40 * 0.8f);
  EXPECT_FLOAT_EQ(layout.Height(), 40);
  EXPECT_FLOAT_EQ(layout.Width(), 20 + 40);
}

// The empty second line still takes 20, which puts the third at 40. The widest line is "three", 5
// characters of 15 at size 30.
TEST_F(TextLayoutTest, NewlinesStackLinesAndEmptyLinesKeepTheirHeight) {
  Lay("one\n\n<size=30>three</size>");
  ASSERT_EQ(layout.Lines().size(), 3u);
  EXPECT_FLOAT_EQ(layout.Lines()[1].y, 20);
  EXPECT_FLOAT_EQ(layout.Lines()[2].y, 40);
  EXPECT_FLOAT_EQ(layout.Height(), 20 + 20 + 30);
  EXPECT_FLOAT_EQ(layout.Width(), 5 * 15);
}

// The scale applies to the base size and to tagged sizes alike: 20 becomes 40 and 10 becomes 20.
TEST_F(TextLayoutTest, SizesScaleToDevicePixels) {
  Laid l = Lay("a<size=10>b</size>", 20, 0, 2);
  EXPECT_EQ(l.sizes, (std::vector<int>{40, 20}));
}

TEST_F(TextLayoutTest, WrapBreaksAtSpacesAndDropsThem) {
  // Each character is 10 wide; 75 fits "aaa bbb" (70) but not "aaa bbb c".
  Laid l = Lay("aaa bbb c dddddddddd e", 20, 75);
  ASSERT_EQ(layout.Lines().size(), 4u);
  EXPECT_EQ(l.texts, (std::vector<std::string>{"aaa bbb", "c", "dddddddddd", "e"}));
  // The space at the break is not counted; with it the line would be 80 wide.
  EXPECT_FLOAT_EQ(layout.Lines()[0].width, 70);
  EXPECT_FLOAT_EQ(layout.Width(), 100);  // an overlong word stays whole
}

// The limit is far too wide to force a break, so spaces at the start and around tags must survive
// the wrapping code.
TEST_F(TextLayoutTest, WrapKeepsSizeTagsAndIndents) {
  Laid l = Lay("  ab <size=40>cd</size> ef", 20, 1000);
  EXPECT_EQ(l.texts, (std::vector<std::string>{"  ab ", "cd", " ef"}));
}

// The lines are 60 and 20 wide, leaving 40 spare: centring takes half of it, right alignment all.
TEST_F(TextLayoutTest, LinesAlignInsideTheWidestLine) {
  struct Case {
    TextAlign align;
    float shortLineX;
  } cases[] = {{TextAlign::Left, 0}, {TextAlign::Centre, 20}, {TextAlign::Right, 40}};
  for (const Case& c : cases) {
    Lay("aaaaaa\naa", 20, 0, 1, c.align);
    ASSERT_EQ(layout.Runs().size(), 2u);
    EXPECT_FLOAT_EQ(layout.Runs()[0].x, 0);
    EXPECT_FLOAT_EQ(layout.Runs()[1].x, c.shortLineX);
  }
}

}  // namespace
}  // namespace bv
