/*
 * Checks how a button turns touches into down, up and click events, how it looks while pressed or
 * disabled, and how a scene file binds a click to a component method by name. The fixture tests
 * share one 200 by 100 button and send touches to it through inherited helpers, mostly recording
 * handler calls in a log. The last test stands outside the fixture: it loads its own scene,
 * injects touches directly and has to put the global state back itself.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace bv::test {

// A behaviour a scene file binds a button to by method name.
class ButtonTarget : public Behaviour {
 public:
  int clicks = 0;
  void Clicked() { ++clicks; }
};
// The two registrations make the type and the method reachable by name. The scene text further
// down uses the same strings, so renaming either one here breaks the binding there.
BV_COMPONENT(ButtonTarget);
BV_METHOD(ButtonTarget, Clicked);

namespace {

class ButtonTest : public UiTest {
 protected:
  void SetUp() override {
    // The base set-up goes first because the button is placed on the inherited canvas.
    UiTest::SetUp();
    button = With<Button>(Panel("button", canvas, {0, 0}, {200, 100}));
    Frame();
  }
  void Click() { Tap(At({0, 0})); }
  Button* button = nullptr;
  // Handlers append to one shared list, so a comparison checks how often they ran and also in
  // which order.
  std::vector<std::string> log;
};

TEST_F(ButtonTest, AClickRunsEachHandlerOnce) {
  button->onClick.AddListener([this] { log.push_back("a"); });
  button->onClick.AddListener([this] { log.push_back("b"); });
  Click();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ButtonTest, RemoveAllListenersClearsThem) {
  button->onClick.AddListener([this] { log.push_back("a"); });
  button->onClick.RemoveAllListeners();
  Click();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(button->onClick.GetListenerCount(), 0);
}

TEST_F(ButtonTest, RebindingDuringAClickWaitsForTheNextClick) {
  // The usual refresh: a handler removes every handler and binds the current one.
  std::function<void()> rebind = [this, &rebind] {
    log.push_back("old");
    // The list is cleared while the click is still going through it. The click must keep to the
    // handlers bound when it began: second still runs although it was removed, and new waits for
    // the next click.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { log.push_back("new"); });
  };
  button->onClick.AddListener(rebind);
  button->onClick.AddListener([this] { log.push_back("second"); });
  Click();
  EXPECT_EQ(log, (std::vector<std::string>{"old", "second"}));
  Click();
  EXPECT_EQ(log, (std::vector<std::string>{"old", "second", "new"}));
}

TEST_F(ButtonTest, NotInteractableMeansNoClickButStillBlocks) {
  button->onClick.AddListener([this] { log.push_back("click"); });
  struct Case {
    const char* what;
    std::function<void(Button*)> disable;
  } cases[] = {
      {"interactable off", [](Button* b) { b->interactable = false; }},
      {"canvas group off",
       [](Button* b) { b->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }},
  };
  // Each pass switches the button off in one way and then restores both flags, so the next pass
  // tests its own flag alone and the click after the loop gets through.
  for (const Case& c : cases) {
    c.disable(button);
    Click();
    EXPECT_TRUE(log.empty()) << c.what;
    Down(At({0, 0}));
    // Asked between Down and Up, while the finger still exists. A disabled button must go on
    // catching the touch, or it would fall through to whatever lies behind.
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(1))
        << c.what << ": a greyed button still blocks";
    Up(At({0, 0}));
    button->interactable = true;
    if (auto* g = button->GetComponent<CanvasGroup>()) g->interactable = true;
  }
  Click();
  EXPECT_EQ(log, std::vector<std::string>{"click"});
}

TEST_F(ButtonTest, HoldButtonReportsDownAndUp) {
  button->onDown.AddListener([this] { log.push_back("down"); });
  button->onUp.AddListener([this] { log.push_back("up"); });
  button->onClick.AddListener([this] { log.push_back("click"); });
  Down(At({0, 0}));
  EXPECT_TRUE(button->IsHeld());
  Frame();
  // The button reaches 100 to each side, so 400 is well outside. The up event waits for the finger
  // to lift, and since it lifts outside there is no click.
  MoveTo(At({400, 0}));
  EXPECT_EQ(log, std::vector<std::string>{"down"}) << "sliding off does not let go";
  Up(At({400, 0}));
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
}

TEST_F(ButtonTest, HidingAHeldButtonLetsItGo) {
  button->onUp.AddListener([this] { log.push_back("up"); });
  Down(At({0, 0}));
  // Hiding has to report the release at once, without waiting for a frame. The real lift below
  // then finds nothing held and must not report again.
  button->gameObject()->SetActive(false);
  EXPECT_EQ(log, std::vector<std::string>{"up"});
  EXPECT_FALSE(button->IsHeld());
  Up(At({0, 0}));
  EXPECT_EQ(log, std::vector<std::string>{"up"}) << "only once";
}

TEST_F(ButtonTest, PressedLookIsDarkerAndSmaller) {
  auto* image = button->GetComponent<UiImage>();
  // The returned factor is 1 at rest and drops below 1 while pressed. The colour is read from the
  // image on the same object.
  EXPECT_EQ(button->RefreshVisuals(0), 1.0f);
  Down(At({0, 0}));
  EXPECT_TRUE(button->IsPressed());
  EXPECT_LT(button->RefreshVisuals(0), 1.0f);
  EXPECT_EQ(image->tint(), button->pressedColor);
  MoveTo(At({400, 0}));
  // IsPressed ends as soon as the finger leaves the button, unlike the up event, which waits for
  // the release.
  EXPECT_FALSE(button->IsPressed()) << "slid off";
  Up(At({400, 0}));
  button->interactable = false;
  button->RefreshVisuals(0);
  EXPECT_EQ(image->tint(), button->disabledColor);
}

TEST(ButtonSceneTest, ABindingFromTheSceneFileCallsTheMethod) {
  Engine::Reset();
  Screen::SetSize(1920, 1080);
  // The binding finds its target by id, so #logic refers to the id field, while the Find call
  // below uses the name Logic.
  Prefab::Register("test/ButtonScene", nlohmann::json::parse(R"({
    "name": "Canvas",
    "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
    "children": [
      { "name": "Logic", "id": "logic", "components": [ { "type": "ButtonTarget" } ] },
      { "name": "Play", "components": [
          { "type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
            "anchoredPosition": [-40, 40], "sizeDelta": [300, 120] },
          { "type": "Image", "shape": 1, "cornerRadius": 24, "color": "#3a7bd5" },
          { "type": "Button",
            "onClick": [ { "target": "#logic", "type": "ButtonTarget", "method": "Clicked" } ] } ] }
    ] })"));
  GameObject* root = Instantiate(Prefab("test/ButtonScene"));
  ASSERT_NE(root, nullptr);
  auto* target = root->transform()->Find("Logic")->gameObject()->GetComponent<ButtonTarget>();
  auto* play = root->transform()->Find("Play")->gameObject()->GetComponent<RectTransform>();
  // No frame has run since the scene was made, so layout is forced before the rectangle is read.
  Canvas::ForceUpdateCanvases();
  Rect r = play->ScreenRect();
  // Anchor and pivot are both the bottom right corner: the right edge is 40 in from 1920, and the
  // left edge another 300 further, at 1580. The offset of 40 upwards gives the bottom edge
  // directly.
  EXPECT_FLOAT_EQ(r.x, 1920 - 40 - 300);
  EXPECT_FLOAT_EQ(r.y, 40);
  Vector2 inside{r.x + 10, r.y + 10};
  // Press and release go into separate frames, so the button sees a touch that begins and then
  // ends.
  Input::InjectTouch(1, inside, TouchPhase::Began);
  Engine::Frame(0.016f);
  Input::InjectTouch(1, inside, TouchPhase::Ended);
  Engine::Frame(0.016f);
  EXPECT_EQ(target->clicks, 1);
  // Registered prefabs, engine objects and the screen size outlive a test. They are put back here
  // because no fixture does it for this one.
  Prefab::ClearRegistered();
  Engine::Reset();
  Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace bv::test
