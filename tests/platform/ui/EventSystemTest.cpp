/*
 * Drives the UI event system with injected touches and mouse moves and checks which objects are
 * hit, hovered and clicked. Tests that raycast directly force a canvas update first, since no
 * frame has placed their rectangles yet; the others let Frame() deliver the input. Buttons and
 * hover probes append to a log local to the test, so the order of events is compared as well as
 * their number. Positions go through At(), measured from the centre of the 1920x1080 screen, where
 * one canvas unit is one pixel.
 */
#include <functional>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace bv::test {
namespace {

class EventSystemTest : public UiTest {
 protected:
  // Keeps the order RaycastAll returns, so comparing the result also checks which target is on
  // top.
  static std::vector<std::string> Hits(Vector2 screen) {
    std::vector<std::string> out;
    for (const RaycastResult& r : EventSystem::RaycastAll(screen))
      out.push_back(r.gameObject->name);
    return out;
  }
  // The listener copies the name but holds the log by reference, so the vector must outlive every
  // click on the button.
  static Button* MakeButton(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                            std::vector<std::string>& log) {
    RectTransform* rt = Panel(name, parent, pos, size);
    auto* b = With<Button>(rt);
    b->onClick.AddListener([&log, name] { log.push_back(name); });
    return b;
  }
};

using Strings = std::vector<std::string>;

// Writes "+name" when the pointer comes over its object and "-name" when it leaves.
class HoverLog : public Behaviour, public PointerEnterHandler, public PointerExitHandler {
 public:
  // Must be set before the first frame that can hover the object; the handlers dereference it
  // unchecked.
  Strings* log = nullptr;
  void OnPointerEnter(PointerEventData&) override { log->push_back("+" + gameObject()->name); }
  void OnPointerExit(PointerEventData&) override { log->push_back("-" + gameObject()->name); }
};

// A resting mouse is not cast again every frame, yet whatever comes or goes under it is seen
// in the next frame.
TEST_F(EventSystemTest, ARestingMouseSeesEveryChangeUnderIt) {
  Strings log;
  RectTransform* button = Panel("button", canvas, {0, 0}, {200, 100});
  With<HoverLog>(button)->log = &log;
  // Added after the button and larger than it, so once active it takes the pointer from the button
  // entirely.
  RectTransform* cover = Panel("cover", canvas, {0, 0}, {400, 300});
  With<HoverLog>(cover)->log = &log;
  cover->gameObject()->SetActive(false);
  Input::InjectMouseMove(At({0, 0}));
  Frame();
  // A second frame with the mouse at rest must not report the enter again.
  Frame();
  EXPECT_EQ(log, (Strings{"+button"}));
  struct Step {
    const char* what;
    std::function<void()> apply;
    Strings expect;
  };
  // The steps run in order on one scene, each starting from what the previous one left behind.
  const Step steps[] = {
      {"a panel opens over it",
       [&] { cover->gameObject()->SetActive(true); },
       {"-button", "+cover"}},
      {"the panel slides away",
       [&] {
         // The 400 wide cover now spans 400 to 800 right of the centre, clear of the mouse at 0.
         cover->SetAnchoredPosition({600, 0});
       },
       {"-cover", "+button"}},
      {"the button moves away",
       [&] {
         // Moved through the Transform in screen pixels rather than by anchored position; hovering
         // must notice either way.
         button->transform()->SetPosition(At({-500, 0}));
       },
       {"-button"}},
      {"the screen shrinks under it",
       [&] {
         button->SetAnchoredPosition({0, 0});
         // Lets the returning button log its enter, which is then cleared so that just the effect
         // of the resize is compared.
         Frame();
         log.clear();
         // The canvas halves and its centre moves to (480, 270), so the button spans x 430 to 530
         // while the mouse stays at (960, 540).
         Screen::SetSize(960, 540);
       },
       {"-button"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    log.clear();
    s.apply();
    Frame();
    // The extra frame would expose an event that is sent twice.
    Frame();
    EXPECT_EQ(log, s.expect);
  }
}

// Label, hidden and off are later siblings that also cover (100, 0), so each would head the list
// if it counted as a target.
TEST_F(EventSystemTest, RaycastListsTargetsTopmostFirst) {
  Panel("back", canvas, {0, 0}, {800, 600});
  RectTransform* front = Panel("front", canvas, {100, 0}, {200, 200});
  Panel("child", front->gameObject(), {0, 0}, {50, 50});
  RectTransform* label = Box("label", canvas, {100, 0}, {300, 300});
  With<Text>(label)->text = "not a target";
  RectTransform* hidden = Panel("hidden", canvas, {100, 0}, {300, 300});
  hidden->gameObject()->SetActive(false);
  RectTransform* off = Panel("off", canvas, {100, 0}, {300, 300});
  off->GetComponent<UiImage>()->raycastTarget = false;

  // Its sorting order of 5 beats the base canvas at 0, so its panel is listed before "back".
  GameObject* top = MakeCanvas("Overlay", 5);
  Panel("overlay", top, {-300, 0}, {100, 100});

  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(Hits(At({100, 0})), (Strings{"child", "front", "back"}));
  // 180 is past the child, which ends at 125, but still inside the front panel, which ends at 200.
  EXPECT_EQ(Hits(At({180, 0})), (Strings{"front", "back"}));
  EXPECT_EQ(Hits(At({-300, 0})), (Strings{"overlay", "back"}));
  EXPECT_EQ(Hits(At({600, 0})), Strings{});
}

// The canvases are made in the order low, high, mid, so sorting by age would put onMid first;
// sortingOrder has to decide.
TEST_F(EventSystemTest, HigherCanvasWinsEvenWhenMadeFirst) {
  GameObject* low = canvas;
  GameObject* high = MakeCanvas("High", 10);
  GameObject* mid = MakeCanvas("Mid", 3);
  Panel("onHigh", high, {}, {100, 100});
  Panel("onMid", mid, {}, {100, 100});
  Panel("onLow", low, {}, {100, 100});
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(Hits(At({})), (Strings{"onHigh", "onMid", "onLow"}));
}

TEST_F(EventSystemTest, MasksAndGroupsHideWhatIsOutsideOrSwitchedOff) {
  RectTransform* view = Panel("view", canvas, {0, 0}, {200, 200});
  With<RectMask2D>(view);
  Panel("inside", view->gameObject(), {0, 0}, {100, 100});
  // Spans x 50 to 250, while the mask of its parent ends at 100: hit at 90, cut off at 150.
  Panel("spilling", view->gameObject(), {150, 0}, {200, 100});
  RectTransform* ghost = Panel("ghostPanel", canvas, {-500, 0}, {100, 100});
  With<CanvasGroup>(ghost)->blocksRaycasts = false;
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(Hits(At({0, 0})), (Strings{"inside", "view"}));
  EXPECT_EQ(Hits(At({90, 0})), (Strings{"spilling", "view"}));
  EXPECT_EQ(Hits(At({150, 0})), Strings{}) << "the part outside the mask is not there";
  EXPECT_EQ(Hits(At({-500, 0})), Strings{});
}

TEST_F(EventSystemTest, PointerIsOverUiOnlyOverTargets) {
  RectTransform* button = Panel("button", canvas, {0, 0}, {200, 100});
  Frame();
  struct Case {
    const char* what;
    Vector2 at;
    bool over;
  } cases[] = {{"on the button", At({0, 0}), true},
               {"beside it", At({300, 0}), false},
               {"its edge", At({100, 50}), true}};
  for (const Case& c : cases) {
    // Finger 2 is the sole pointer down, so the call without an id must give the same answer as
    // the call with it.
    Down(c.at, 2);
    EXPECT_EQ(EventSystem::IsPointerOverGameObject(2), c.over) << c.what;
    EXPECT_EQ(EventSystem::IsPointerOverGameObject(), c.over) << c.what << " (primary)";
    Up(c.at, 2);
    Frame();
  }
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject()) << "no pointer at all";
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(2)) << "a finger that is gone";

  // No finger or mouse button is down here; a mouse that merely hovers must count as a pointer
  // too.
  Input::InjectMouseMove(At({0, 0}));
  Frame();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject()) << "a hovering mouse";
  // No frame runs before the next query, so the answer must take account of the hidden object at
  // once.
  button->gameObject()->SetActive(false);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject()) << "a hidden element";
}

// "over" spans x -50 to 150 and "under" -150 to 150, so the tap at -120 reaches just the lower
// one.
TEST_F(EventSystemTest, OnlyTheTopmostButtonClicks) {
  Strings log;
  MakeButton("under", canvas, {0, 0}, {300, 300}, log);
  MakeButton("over", canvas, {50, 0}, {200, 200}, log);
  Frame();
  Tap(At({50, 0}));
  Tap(At({-120, 0}));
  EXPECT_EQ(log, (Strings{"over", "under"}));
}

TEST_F(EventSystemTest, APanelOverAButtonBlocksIt) {
  Strings log;
  MakeButton("button", canvas, {0, 0}, {300, 300}, log);
  // The cover has no click handler, yet as a raycast target it takes the tap instead of letting it
  // fall through.
  Panel("cover", canvas, {0, 0}, {100, 100});
  Frame();
  Tap(At({0, 0}));
  EXPECT_TRUE(log.empty());
  Tap(At({120, 0}));
  EXPECT_EQ(log, Strings{"button"});
}

TEST_F(EventSystemTest, ALabelInsideAButtonPressesTheButton) {
  Strings log;
  Button* b = MakeButton("button", canvas, {0, 0}, {300, 100}, log);
  RectTransform* label = Box("label", b->gameObject(), {}, {200, 60});
  // Makes the label the topmost hit, so the press has to climb to the parent to find the Button.
  With<Text>(label)->raycastTarget = true;
  Frame();
  Tap(At({0, 0}));
  EXPECT_EQ(log, Strings{"button"});
}

TEST_F(EventSystemTest, ReleasingElsewhereIsNoClick) {
  Strings log;
  MakeButton("a", canvas, {-200, 0}, {100, 100}, log);
  MakeButton("b", canvas, {200, 0}, {100, 100}, log);
  Frame();
  // Pressed on "a" and released on "b": neither may click, so the single entry expected below
  // comes from the second gesture.
  Down(At({-200, 0}));
  MoveTo(At({200, 0}));
  Up(At({200, 0}));
  Down(At({-200, 0}));
  // 300 up is well outside the button, which reaches 50 from its centre.
  MoveTo(At({-200, 300}));
  MoveTo(At({-200, 0}));
  Up(At({-200, 0}));
  EXPECT_EQ(log, Strings{"a"}) << "coming back onto the button before letting go still clicks";
}

TEST_F(EventSystemTest, CancelledTouchIsNoClick) {
  Strings log;
  MakeButton("a", canvas, {0, 0}, {100, 100}, log);
  Frame();
  Down(At({0, 0}));
  // Stands in place of the release: the touch ends without an Up, and the press must be dropped.
  Input::InjectFocusLost();
  Frame();
  EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtons) {
  Strings log;
  MakeButton("left", canvas, {-400, 0}, {200, 200}, log);
  MakeButton("right", canvas, {400, 0}, {200, 200}, log);
  Frame();
  Down(At({-400, 0}), 1);
  Down(At({400, 0}), 2);
  // Lifted in the opposite order to the presses. Clicks come on release and each finger keeps its
  // own pressed button, so "right" is logged first.
  Up(At({400, 0}), 2);
  Up(At({-400, 0}), 1);
  EXPECT_EQ(log, (Strings{"right", "left"}));
}

}  // namespace
}  // namespace bv::test
