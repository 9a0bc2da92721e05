/*
 * Sets a slider by code and by finger, and checks its value, the changes it reports and how its
 * fill follows. Clamping and rounding come before the comparison with the old value, so a report
 * goes out only when the final value differs. The fixture keeps the reported values in a list, and
 * its listener is added ahead of those a test adds.
 */
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/Slider.h"

namespace bv::test {
namespace {

class SliderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A 1000 wide track centred on the screen, its fill stretched by anchors.
    RectTransform* track = Panel("track", canvas, {0, 0}, {1000, 40});
    slider = With<Slider>(track);
    RectTransform* fill = Box("fill", track->gameObject(), {}, {0, 0});
    // The fill lies on the track and must not catch the pointer in its place.
    With<UiImage>(fill)->raycastTarget = false;
    slider->fillRect = fill;
    slider->onValueChanged.AddListener([this](float v) { seen.push_back(v); });
    Frame();
  }
  Slider* slider = nullptr;
  std::vector<float> seen;
};

TEST_F(SliderTest, ValuesAreClampedAndRoundedToWholeSteps) {
  struct Case {
    float min, max;
    bool whole;
    float set, expect;
  } cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},     {0, 1, false, 7, 1},
      {0, 20, true, 12.4f, 12},    {0, 20, true, 12.6f, 13}, {0, 20, true, 12.5f, 12},
      {0, 20, true, 13.5f, 14},    {0, 20, true, 25, 20},    {5, 10, true, -1, 5},
      {3, 3, false, 9, 3},         {4, 2, false, 9, 4},  // an upside-down range holds at its
                                                         // minimum
  };
  // Halves go to the even neighbour: 12.5 gives 12, 13.5 gives 14. The slider is shared, so each
  // setter meets what the last case left; after {3, 3} the minimum becomes 4 while the maximum is
  // still 3.
  for (const Case& c : cases) {
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.set);
    EXPECT_EQ(slider->value(), c.expect)
        << "[" << c.min << ", " << c.max << "] whole=" << c.whole << " set " << c.set;
  }
}

TEST_F(SliderTest, ChangeIsReportedOnlyWhenTheValueMoves) {
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  slider->SetValue(4);
  slider->SetValue(4.2f);  // rounds back to 4
  slider->SetValueWithoutNotify(6);
  // The silent call already stored 6, so this is no change.
  slider->SetValue(6);
  EXPECT_EQ(seen, std::vector<float>{4});
  slider->SetMaxValue(3);  // the value no longer fits
  EXPECT_EQ(slider->value(), 3);
  EXPECT_EQ(seen, (std::vector<float>{4, 3}));
}

TEST_F(SliderTest, HandlersMayClampTheSliderThemselves) {
  // A shop entry caps its slider at what the others leave free, from inside the handler.
  slider->SetMaxValue(20);
  slider->SetWholeNumbers(true);
  slider->onValueChanged.AddListener([this](float v) {
    // The inner call reports 8 in turn, and 8 is not above 8, so it goes no deeper.
    if (v > 8) slider->SetValue(8);
  });
  slider->SetValue(12);
  EXPECT_EQ(slider->value(), 8);
  EXPECT_EQ(seen, (std::vector<float>{12, 8}));
}

TEST_F(SliderTest, PressingAndDraggingFollowTheFinger) {
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  Down(At({0, 0}));
  EXPECT_EQ(slider->value(), 5);
  MoveTo(At({310, 5}));  // 0.81 of the way: rounds to 8
  EXPECT_EQ(slider->value(), 8);
  MoveTo(At({900, 0}));  // beyond the end
  EXPECT_EQ(slider->value(), 10);
  Up(At({900, 0}));
  EXPECT_EQ(seen, (std::vector<float>{5, 8, 10}));
}

TEST_F(SliderTest, FillStretchesToTheValue) {
  slider->SetValue(0.3f);
  Canvas::ForceUpdateCanvases();
  // The track begins at 960 - 500 = 460, and 0.3 of its 1000 is 300.
  Rect fill = slider->fillRect->ScreenRect();
  EXPECT_NEAR(fill.x, 460, 1e-3);
  EXPECT_NEAR(fill.width, 300, 1e-3);

  auto* image = slider->fillRect->GetComponent<UiImage>();
  image->fillMethod = UiImage::FillMethod::Horizontal;
  slider->SetValue(0.6f);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.6f) << "a filled image takes the amount instead";
}

}  // namespace
}  // namespace bv::test
