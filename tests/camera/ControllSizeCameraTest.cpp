/*
 * Sets a screen size, lets ControllSizeCamera run for one frame, and compares the panel's scale
 * and the two rect offsets with the values expected for that shape.
 */
#include "camera/ControllSizeCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Screen.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

struct AspectCase {
  int width, height;
  float scale, left, right;
};

class ControllSizeCameraTest : public bv::test::EngineFixture,
                               public ::testing::WithParamInterface<AspectCase> {};

TEST_P(ControllSizeCameraTest, LevelPanelFitsTheAspectRatio) {
  const AspectCase& c = GetParam();
  bv::Screen::SetSize(c.width, c.height);
  auto* panel = bv::GameObject::Create("LevelPanel");
  auto* view = bv::GameObject::Create("ViewP")->AddComponent<bv::RectTransform>();
  auto* content = bv::GameObject::Create("Content")->AddComponent<bv::RectTransform>();
  auto* fit = bv::GameObject::Create("Fit")->AddComponent<ControllSizeCamera>();
  fit->LevelPanel = panel;
  fit->ViewP = view;
  fit->Content = content;
  // The three targets must be assigned before this frame, because the component does its fitting
  // during it.
  Frames(1);
  EXPECT_FLOAT_EQ(panel->transform()->localScale().x, c.scale);
  EXPECT_FLOAT_EQ(panel->transform()->localScale().z, c.scale);
  EXPECT_FLOAT_EQ(view->offsetMin().x, c.left);
  EXPECT_FLOAT_EQ(content->offsetMax().x, c.right);
  // The screen size is static and outlives the test, so it is put back for whichever test runs
  // next.
  bv::Screen::SetSize(1280, 720);
}

// The width to height ratios are about 1.78, 1.67, 1.33 and 1.7. The last lies between the first
// two yet expects the same layout as 1.33, so the layout does not change steadily with the ratio.
INSTANTIATE_TEST_SUITE_P(Screens, ControllSizeCameraTest,
                         ::testing::Values(AspectCase{1920, 1080, 1, 0, 1950.4f},
                                           AspectCase{2000, 1200, 1.1f, 0, 1950.4f},
                                           AspectCase{1024, 768, 1.35f, 50, 2200},
                                           AspectCase{1700, 1000, 1.35f, 50, 2200}));

}  // namespace
