/*
 * Checks that size tags inside a text are multiplied by the scale, without a scene.
 */
#include <gtest/gtest.h>

#include "platform/ui/Text.h"

namespace bv::test {
namespace {

TEST(TextTest, SizeTagsScaleWithTheCanvas) {
  struct Case {
    const char* in;
    float scale;
    const char* out;
  } cases[] = {
      {"Score <size=60>120</size>", 0.5f, "Score <size=30>120</size>"},
      {"<size=40>a</size><size=20>b</size>", 2, "<size=80>a</size><size=40>b</size>"},
      {"no tags", 3, "no tags"},
      {"<size=big>x</size>", 2, "<size=big>x</size>"},
      {"<size=1>tiny</size>", 0.1f, "<size=1>tiny</size>"},
      {"open <size=", 2, "open <size="},
  };
  // Size 1 at scale 0.1 stays at 1 instead of vanishing, and a tag without a number or cut short
  // passes through unchanged.
  for (const Case& c : cases) EXPECT_EQ(Text::ScaleSizeTags(c.in, c.scale), c.out) << c.in;
}

}  // namespace
}  // namespace bv::test
