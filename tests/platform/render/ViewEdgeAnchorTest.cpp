/*
 * Checks how ViewEdgeAnchor::Place turns an edge (0 left, 1 right) and an offset into a position x
 * and a scale k, for views of several aspects.
 */
#include <gtest/gtest.h>

#include "platform/render/ViewEdgeAnchor.h"

namespace bv::test {
namespace {

// A view 10 units high centred on x = 0; the piece authored 1.5 units in from its edge.
struct Case {
  const char* what;
  float aspect;
  float edge;
  float offset;
  // Below 16:9, k is the aspect divided by 16:9, and the offset shrinks with it: 4:3 gives 0.75,
  // so x = 6.667 - 1.125 = 5.542.
  float x, k;
};

TEST(ViewEdgeAnchorTest, KeepsItsDistanceFromTheEdgeAndShrinksOnlyWhenNarrow) {
  const Case cases[] = {
      {"16:9, left", 16.0f / 9, 0, 1.5f, -5 * 16.0f / 9 + 1.5f, 1},
      {"21:9, left: further out", 2560.0f / 1080, 0, 1.5f, -5 * 2560.0f / 1080 + 1.5f, 1},
      {"21:9, right", 2560.0f / 1080, 1, -1.5f, 5 * 2560.0f / 1080 - 1.5f, 1},
      {"4:3, right: a little smaller", 4.0f / 3, 1, -1.5f, 5 * 4.0f / 3 - 1.5f * 0.75f, 0.75f},
      {"portrait, left", 720.0f / 1280, 0, 1.5f, -5 * 720.0f / 1280 + 1.5f * 0.31640625f,
       0.31640625f},
  };
  for (const Case& c : cases) {
    float x = 0, k = 0;
    ViewEdgeAnchor::Place(0, 5 * c.aspect, c.aspect, c.edge, c.offset, 16.0f / 9, true, x, k);
    EXPECT_NEAR(x, c.x, 1e-4f) << c.what;
    EXPECT_NEAR(k, c.k, 1e-4f) << c.what;
  }
  float x = 0, k = 0;
  // Centre 3 less half width 5 puts the left edge at -2, and the offset of 1 gives -1. With
  // shrinking on, k would be 0.5625.
  ViewEdgeAnchor::Place(3, 5, 1, 0, 1, 16.0f / 9, false, x, k);
  EXPECT_NEAR(x, -1, 1e-5f) << "the view's centre counts; no shrink when switched off";
  EXPECT_EQ(k, 1);
}

}  // namespace
}  // namespace bv::test
