/*
 * Presses, drags and lifts fingers on an on-screen stick and compares its axis and events with
 * what the finger did. The fixture records touch, move and release in one log and the axis of each
 * move in a second list, so order and values can be checked together. The finger helpers run a
 * frame per call, which is when the stick sees the input. The last test builds its stick from a
 * registered prefab instead, whose events reach a StickListener by the names written in the JSON.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiMethods.h"

namespace bv::test {

// What a battle scene binds the stick's three events to.
class StickListener : public Behaviour {
 public:
  std::vector<std::string> log;
  Vector2 last;
  void Click() { log.push_back("Click"); }
  void Move(Vector2 axis) {
    log.push_back("Move");
    last = axis;
  }
  void Up() { log.push_back("Up"); }
};
BV_COMPONENT(StickListener);
BV_METHOD(StickListener, Click);
BV_METHOD(StickListener, Up);
// Move takes the axis, so it is registered through a different macro from the two methods without
// arguments.
BV_UI_METHOD(StickListener, Move);

namespace {

// A stick of radius 100 canvas units centred on the screen (1:1 pixels at 1080 lines).
class JoystickTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    stick = With<Joystick>(Box("stick", canvas, {0, 0}, {200, 200}));
    stick->onTouch.AddListener([this] { log.push_back("touch"); });
    stick->onMove.AddListener([this](Vector2 a) { log.push_back("move"), moves.push_back(a); });
    stick->onRelease.AddListener([this] { log.push_back("release"); });
    Frame();
  }
  Joystick* stick = nullptr;
  std::vector<std::string> log;
  std::vector<Vector2> moves;
};

TEST_F(JoystickTest, AxisFollowsTheFingerWithinTheRing) {
  struct Case {
    const char* what;
    Vector2 finger;  // from the centre, in pixels
    Joystick::AxisOptions axes;
    Vector2 axis;
  } cases[] = {
      {"half right", {50, 0}, Joystick::AxisOptions::Both, {0.5f, 0}},
      {"up to the ring", {0, 100}, Joystick::AxisOptions::Both, {0, 1}},
      {"far out keeps the direction", {300, -400}, Joystick::AxisOptions::Both, {0.6f, -0.8f}},
      {"inside the dead zone", {6, -6}, Joystick::AxisOptions::Both, {0, 0}},
      {"diagonal", {-30, 40}, Joystick::AxisOptions::Both, {-0.3f, 0.4f}},
      {"horizontal only", {-30, 80}, Joystick::AxisOptions::Horizontal, {-0.3f, 0}},
      {"vertical only", {-30, 80}, Joystick::AxisOptions::Vertical, {0, 0.8f}},
  };
  // The axis is the offset divided by the radius of 100, and beyond the ring it is cut to length
  // 1: (300, -400) is 500 long and gives (0.6, -0.8). (6, -6) is about 8.5 long and reads as zero,
  // yet (-30, 40) keeps its plain (-0.3, 0.4), so nothing is rescaled past the dead zone.
  for (const Case& c : cases) {
    stick->axisOptions = c.axes;
    Down(At({0, 0}));
    MoveTo(At(c.finger));
    EXPECT_NEAR(stick->Horizontal(), c.axis.x, 1e-4) << c.what;
    EXPECT_NEAR(stick->Vertical(), c.axis.y, 1e-4) << c.what;
    Up(At(c.finger));
    EXPECT_EQ(stick->Direction(), Vector2(0, 0)) << c.what << ": released";
  }
}

TEST_F(JoystickTest, EventsComeInOrder) {
  Down(At({20, 0}));
  EXPECT_NEAR(stick->Horizontal(), 0.2f, 1e-4) << "the press already counts";
  MoveTo(At({60, 0}));
  MoveTo(At({60, 0}));  // no change: no event
  MoveTo(At({60, 30}));
  Up(At({60, 30}));
  // The press sets the axis to 0.2 but sends no move, so the two moves are those to (60, 0) and
  // (60, 30).
  EXPECT_EQ(log, (std::vector<std::string>{"touch", "move", "move", "release"}));
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[1], Vector2(0.6f, 0.3f));
}

TEST_F(JoystickTest, ASecondFingerDoesNotTakeOver) {
  Down(At({50, 0}), 1);
  Down(At({-50, 0}), 2);
  MoveTo(At({-80, 0}), 2);
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4);
  Up(At({-80, 0}), 2);
  EXPECT_TRUE(stick->IsHeld());
  Up(At({50, 0}), 1);
  // The first finger did not move after its press, so a move here could only come from the second.
  EXPECT_EQ(log, (std::vector<std::string>{"touch", "release"}));
}

TEST_F(JoystickTest, HidingWhileHeldResetsWithoutARelease) {
  Down(At({50, 50}));
  stick->Hide();
  EXPECT_FALSE(stick->IsVisible());
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));
  // Hide has already ended the hold, so lifting the finger later must not log a release either.
  Up(At({50, 50}));
  EXPECT_EQ(log, std::vector<std::string>{"touch"});
  stick->Show();
  Frame();
  Down(At({0, 50}));
  EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-4);
}

TEST_F(JoystickTest, FloatingStickCentresWhereTheFingerLands) {
  stick->floating = true;
  Down(At({60, 60}));
  EXPECT_EQ(stick->Direction(), Vector2(0, 0));
  // The landing point is now the centre, so (110, 60) is 50 to the right of it and reads 0.5.
  MoveTo(At({60 + 50, 60}));
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4);
}

TEST_F(JoystickTest, AuthoredKnobMovesWithTheAxis) {
  RectTransform* base = Box("base", stick->gameObject(), {}, {200, 200});
  RectTransform* knob = Box("knob", base->gameObject(), {}, {80, 80});
  stick->background = base;
  stick->handle = knob;
  Frame();
  Down(At({0, 0}));
  MoveTo(At({0, -40}));
  EXPECT_EQ(knob->anchoredPosition(), Vector2(0, -40));
  Up(At({0, -40}));
  EXPECT_EQ(knob->anchoredPosition(), Vector2(0, 0));
}

TEST_F(JoystickTest, SceneBindingsReachMethodsWithAndWithoutTheAxis) {
  Prefab::Register("test/Stick", nlohmann::json::parse(R"({
    "name": "Stick",
    "components": [
      { "type": "RectTransform", "sizeDelta": [200, 200] },
      { "type": "Joystick",
        "onTouch": [ { "target": "#logic", "method": "Click" } ],
        "onMove": [ { "target": "#logic", "type": "StickListener", "method": "Move" } ],
        "onRelease": [ { "target": "#logic", "method": "Up" } ] } ],
    "children": [ { "name": "Logic", "id": "logic", "components": [ { "type": "StickListener" } ] } ] })"));
  // The fixture's stick lies in the middle too and could take the touch meant for the new one.
  stick->gameObject()->SetActive(false);
  GameObject* go = Instantiate(Prefab("test/Stick"), canvas->transform());
  ASSERT_NE(go, nullptr);
  auto* listener = go->transform()->Find("Logic")->gameObject()->GetComponent<StickListener>();
  Frame();
  Down(At({0, 0}));
  MoveTo(At({0, -50}));
  Up(At({0, -50}));
  EXPECT_EQ(listener->log, (std::vector<std::string>{"Click", "Move", "Up"}));
  EXPECT_EQ(listener->last, Vector2(0, -0.5f));
  // Takes the prefab out of the registry, so that later tests do not find it.
  Prefab::ClearRegistered();
}

}  // namespace
}  // namespace bv::test
