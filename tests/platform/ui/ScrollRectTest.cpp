/*
 * Drags, flicks and wheels a long list inside a smaller view and checks how far its content has
 * moved. The content hangs by its top from the view's top edge, so its anchored y is the distance
 * scrolled: 0 at the top and 1000 - 300 = 700 at the bottom. Touches and wheel turns go in through
 * Input, a frame lets the ScrollRect act on them, and the tests read Offset.
 */
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"

namespace bv::test {
namespace {

// A 400x300 view over a 400x1000 list whose top starts at the view's top.
class ScrollRectTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RectTransform* view = Panel("view", canvas, {0, 0}, {400, 300});
    content = Box("content", view->gameObject(), {0, 0}, {400, 1000}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    scroll = With<ScrollRect>(view);
    scroll->content = content;
    scroll->horizontal = false;
    // Its centre is 250 below the content's top, which is 150 above the screen's centre, so it can
    // be pressed at (0, -100).
    RectTransform* row = Box("item", content->gameObject(), {0, -250}, {300, 80}, {0.5f, 1});
    With<UiImage>(row);
    item = With<Button>(row);
    item->onClick.AddListener([this] { ++clicks; });
    Frame();
  }
  float Offset() const { return content->anchoredPosition().y; }
  void Drag(Vector2 from, Vector2 to, int steps = 4) {
    Down(from);
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
    Up(to);
  }

  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  Button* item = nullptr;
  int clicks = 0;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAndTakesThePressFromAButton) {
  scroll->inertia = false;
  Drag(At({0, -100}), At({0, 20}));  // starts on the item
  EXPECT_NEAR(Offset(), 120, 1e-3);
  EXPECT_EQ(clicks, 0) << "a drag that started on an item is no tap";
  // The item's centre is now at -100 + 120 = 20.
  Tap(At({0, 20}));
  EXPECT_EQ(clicks, 1) << "the item moved up with the content";
}

TEST_F(ScrollRectTest, AFlickGlidesOnAndSlowsDown) {
  Drag(At({0, 0}), At({0, 200}), 2);
  float atRelease = Offset();
  Frame();
  float a = Offset();
  Frame();
  float b = Offset();
  EXPECT_GT(a, atRelease);
  EXPECT_GT(b, a);
  EXPECT_LT(b - a, a - atRelease) << "slowing down";
  // 600 frames are ten seconds, time for the glide to end and the velocity to reach exactly zero.
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_LE(Offset(), 700 + 1e-2) << "never past the end once settled";
  EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEnds) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->inertia = false;
  Drag(At({0, 0}), At({0, -200}));
  EXPECT_NEAR(Offset(), 0, 1e-3);
  // Three drags of 240 ask for 720, more than the 700 there is.
  Drag(At({0, -100}), At({0, 140}));
  Drag(At({0, -100}), At({0, 140}));
  Drag(At({0, -100}), At({0, 140}));
  EXPECT_NEAR(Offset(), 700, 1e-3);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-4) << "the bottom end is in view";
}

TEST_F(ScrollRectTest, ElasticPullsPastTheEndAndSpringsBack) {
  scroll->inertia = false;
  Down(At({0, 0}));
  MoveTo(At({0, -200}));
  EXPECT_LT(Offset(), 0);
  EXPECT_GT(Offset(), -200) << "stretched less than the finger went";
  Up(At({0, -200}));
  // Inertia is off, so the return in these two seconds is the spring's work alone.
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_NEAR(Offset(), 0, 0.5);
}

TEST_F(ScrollRectTest, WheelAndNormalisedPosition) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Input::InjectMouseMove(At({0, 0}));
  Input::InjectScroll({0, -2});  // towards the user: further down the list
  Frame();
  EXPECT_NEAR(Offset(), 2 * scroll->scrollSensitivity, 1e-3);
  // Counted from the bottom: 0.25 leaves 0.75 of the 700 above the view, which is 525.
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(Offset(), 700 * 0.75f, 1e-3);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0.25f, 1e-4);
}

TEST_F(ScrollRectTest, ContentOutsideTheViewIsNotHit) {
  content->SetAnchoredPosition({0, 0});
  RectTransform* far = Box("far", content->gameObject(), {0, -600}, {300, 80}, {0.5f, 1});
  With<UiImage>(far);
  Canvas::ForceUpdateCanvases();
  // This is 450 below the screen's centre and still on the screen; only the view's edge, 150 below
  // the centre, keeps it from being hit.
  Vector2 where = far->ScreenCentre();
  for (const RaycastResult& r : EventSystem::RaycastAll(where))
    EXPECT_NE(r.gameObject->name, "far");
}

}  // namespace
}  // namespace bv::test
