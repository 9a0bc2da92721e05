/*
 * Feeds hand-built SDL events or injected input into the static Input state, runs engine frames
 * and checks what game code would then read. Events only queue up between frames: Feed hands them
 * over, and Frame advances the engine once and returns the touch list of that frame. The order of
 * Feed and Frame calls is therefore part of what each test says. Mouse, fingers, keys and
 * controller share the rule that a press and a release fed together are reported on two successive
 * frames.
 */
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "support/EngineFixture.h"

namespace bv::test {
namespace {

// Synthetic SDL events, as the window's pump would hand them over.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  // An id other than SDL_TOUCH_MOUSEID marks a real mouse; the test of made-up events overrides
  // it.
  e.button.which = 0;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = 0;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// SDL gives finger positions as fractions of the window, measured from the top left, so x and y
// run from 0 to 1. The default device only has to differ from SDL_MOUSE_TOUCHID, whose events are
// dropped.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event Key(bool down, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// The parts of a Touch that the tests compare. Equality and the stream operator let a whole
// frame's list go into one EXPECT_EQ and still print readably on failure.
struct Seen {
  int fingerId;
  TouchPhase phase;
  Vector2 position;
  bool operator==(const Seen& o) const {
    return fingerId == o.fingerId && phase == o.phase && position == o.position;
  }
};
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{" << s.fingerId << " phase " << static_cast<int>(s.phase) << " at " << s.position.x
            << "," << s.position.y << "}";
}

class InputTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Screen::SetSize(800, 600);
    // With an empty window size, mouse coordinates count as screen pixels and only y is flipped:
    // (100, 100) from the top left is (100, 500) from the bottom left of a 600-high screen.
    Input::SetWindowSize({});
  }
  // The screen size is static and outlives the fixture, so it is put back for the tests that
  // follow.
  void TearDown() override {
    Screen::SetSize(1280, 720);
    EngineFixture::TearDown();
  }
  // Takes the event by value so that a temporary from the builders above has an address to pass
  // on.
  static void Feed(SDL_Event e) { Input::HandleSdlEvent(&e); }
  // Copies the touches out, so a result can be kept and compared after later frames have changed
  // Input's own list.
  static std::vector<Seen> Frame() {
    Engine::Frame(1.0f / 60.0f);
    std::vector<Seen> out;
    for (const Touch& t : Input::touches()) out.push_back({t.fingerId, t.phase, t.position});
    return out;
  }
};

using P = TouchPhase;

TEST_F(InputTest, MouseDragIsFingerZeroFromBottomLeft) {
  Feed(MouseButton(true, 100, 100));
  EXPECT_EQ(Frame(), (std::vector<Seen>{{0, P::Began, {100, 500}}}));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  Feed(MouseMotion(120, 90));
  Feed(MouseMotion(130, 80));
  // Two motions in one frame merge into a single Moved at the last position. The delta is measured
  // from the previous frame: (130, 520) minus (100, 500) is (30, 20).
  EXPECT_EQ(Frame(), (std::vector<Seen>{{0, P::Moved, {130, 520}}}));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 20));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));

  EXPECT_EQ(Frame(), (std::vector<Seen>{{0, P::Stationary, {130, 520}}}));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

  Feed(MouseButton(false, 140, 80));
  // The release carries its own position, so the touch ends at x 140 without a motion event before
  // it. It stays listed for this one frame.
  EXPECT_EQ(Frame(), (std::vector<Seen>{{0, P::Ended, {140, 520}}}));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(140, 520));
}

TEST_F(InputTest, HoverMovesThePointerButAddsNoTouch) {
  Feed(MouseMotion(10, 20));
  EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(10, 580));
  EXPECT_TRUE(Input::mousePresent());
}

TEST_F(InputTest, MouseCoordinatesScaleFromTheWindowToTheScreen) {
  Input::SetWindowSize({400, 300});  // a high-density screen: two pixels per window unit
  Feed(MouseButton(true, 100, 100));
  // Scaling comes before the flip: (100, 100) doubles to (200, 200), and 600 - 200 gives y 400.
  EXPECT_EQ(Frame(), (std::vector<Seen>{{0, P::Began, {200, 400}}}));
}

TEST_F(InputTest, SdlFingersGetSmallIdsThatStayWhileDown) {
  Feed(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f));
  Feed(Finger(SDL_FINGERDOWN, 42, 0.75f, 0.25f));
  // Id 0 belongs to the mouse, so fingers count from 1 in order of arrival, whatever SDL calls
  // them. The first lands at 0.25 * 800 = 200 and (1 - 0.5) * 600 = 300.
  EXPECT_EQ(Frame(), (std::vector<Seen>{{1, P::Began, {200, 300}}, {2, P::Began, {600, 450}}}));

  Feed(Finger(SDL_FINGERMOTION, 42, 0.5f, 0.25f));
  Feed(Finger(SDL_FINGERUP, 9001, 0.25f, 0.5f));
  EXPECT_EQ(Frame(), (std::vector<Seen>{{1, P::Ended, {200, 300}}, {2, P::Moved, {400, 450}}}));

  // A new finger takes the lowest free id; the one still down keeps its own.
  Feed(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f));
  // The list keeps the order of arrival, not of ids, so finger 2 now stands before the new finger
  // 1.
  EXPECT_EQ(Frame(), (std::vector<Seen>{{2, P::Stationary, {400, 450}}, {1, P::Began, {80, 540}}}));
}

TEST_F(InputTest, FirstFingerPlaysThePointer) {
  Feed(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  Feed(Finger(SDL_FINGERDOWN, 4, 0.9f, 0.9f));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::primaryFingerId(), 1);
  EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(400, 300));

  Feed(Finger(SDL_FINGERUP, 4, 0.9f, 0.9f));
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "only the primary finger releases the pointer";
  Feed(Finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TouchesMadeUpByTheMouseAndMouseMadeUpByTouchesAreDropped) {
  // SDL can mirror mouse input as touches and touches as mouse input. Taking both would count one
  // press twice, so each kind is dropped by its marker id.
  Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  SDL_Event fake = MouseButton(true, 10, 10);
  fake.button.which = SDL_TOUCH_MOUSEID;
  Feed(fake);
  EXPECT_TRUE(Frame().empty());
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenOverTwo) {
  Feed(MouseButton(true, 50, 50));
  Feed(MouseButton(false, 50, 50));
  Feed(Key(true, SDLK_SPACE));
  Feed(Key(false, SDLK_SPACE));
  Feed(Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f));
  Feed(Finger(SDL_FINGERUP, 8, 0.5f, 0.5f));

  // Only the presses show in this frame. The releases wait for the next one, so code that polls
  // once a frame cannot miss a quick tap.
  EXPECT_EQ(Frame(), (std::vector<Seen>{{0, P::Began, {50, 550}}, {1, P::Began, {400, 300}}}));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));

  EXPECT_EQ(Frame(), (std::vector<Seen>{{0, P::Ended, {50, 550}}, {1, P::Ended, {400, 300}}}));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));

  EXPECT_TRUE(Frame().empty());
}

TEST_F(InputTest, InjectedTouchesGiveTheSameListAsSdlEvents) {
  auto record = [&](auto feedFrame) {
    std::vector<std::vector<Seen>> frames;
    for (int i = 0; i < 4; ++i) {
      feedFrame(i);
      frames.push_back(Frame());
    }
    return frames;
  };
  // Both recordings use the same Input with no reset between them. The last touch must therefore
  // end by the fourth frame, or it would leak into the second recording.
  auto viaSdl = record([](int i) {
    if (i == 0) Feed(MouseButton(true, 100, 200));
    if (i == 1) Feed(MouseMotion(150, 250));
    if (i == 2) Feed(MouseButton(false, 160, 250));
    if (i == 0) Feed(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    if (i == 2) Feed(Finger(SDL_FINGERMOTION, 77, 0.25f, 0.5f));
    if (i == 3) Feed(Finger(SDL_FINGERUP, 77, 0.25f, 0.5f));
  });
  auto injected = record([](int i) {
    // Injected positions are already screen pixels from the bottom left, so the mouse's y of 200
    // is written here as 600 - 200 = 400.
    if (i == 0) Input::InjectTouch(0, {100, 400}, P::Began);
    if (i == 1) Input::InjectTouch(0, {150, 350}, P::Moved);
    if (i == 2) Input::InjectTouch(0, {160, 350}, P::Ended);
    if (i == 0) Input::InjectTouch(1, {400, 300}, P::Began);
    if (i == 2) Input::InjectTouch(1, {200, 300}, P::Moved);
    if (i == 3) Input::InjectTouch(1, {200, 300}, P::Ended);
  });
  EXPECT_EQ(viaSdl, injected);
}

TEST_F(InputTest, FocusLossCancelsFingersAndLetsKeysGo) {
  Feed(Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f));
  Feed(Key(true, SDLK_LEFT));
  Frame();
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Feed(lost);
  // The finger is reported as Canceled rather than Ended, at its last position, so game code can
  // tell an interruption from a real lift. The key has no such phase and reports a normal release.
  EXPECT_EQ(Frame(), (std::vector<Seen>{{1, P::Canceled, {400, 300}}}));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
  EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));

  // The finger SDL forgot about comes back with a fresh id.
  Feed(Finger(SDL_FINGERDOWN, 8, 0.5f, 0.5f));
  EXPECT_EQ(Frame(), (std::vector<Seen>{{1, P::Began, {400, 300}}}));
}

TEST_F(InputTest, KeysIgnoreRepeatsButTextGetsEditingKeys) {
  Feed(Key(true, SDLK_BACKSPACE));
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
  EXPECT_EQ(Input::inputString(), "\b");

  // A repeat must not count as a new press, but it does add another backspace to the text, as
  // holding the key in a text field should.
  Feed(Key(true, SDLK_BACKSPACE, true));
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "7", sizeof(text.text.text));
  Feed(text);
  Feed(Key(true, SDLK_RETURN));
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
  EXPECT_TRUE(Input::GetKey(KeyCode::Backspace));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
  // The string holds this frame's input alone, in order of arrival: the repeated backspace, the
  // typed 7, then Return as a newline. The first frame's backspace is gone.
  EXPECT_EQ(Input::inputString(), "\b7\n");

  Frame();
  EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, ResetForgetsEverything) {
  Feed(MouseButton(true, 10, 10));
  Frame();
  // This stays queued, because no frame runs before the reset. Reset has to drop waiting input as
  // well as the current state, or the next frame would still deliver it.
  Input::InjectTouch(0, {1, 1}, P::Ended);
  Engine::Reset();
  EXPECT_TRUE(Input::touches().empty());
  EXPECT_TRUE(Frame().empty());
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, ShortcutKeysReachTheirCodes) {
  const std::pair<SDL_Keycode, KeyCode> table[] = {
      {SDLK_1, KeyCode::Digit1},     {SDLK_2, KeyCode::Digit2}, {SDLK_KP_3, KeyCode::Digit3},
      {SDLK_4, KeyCode::Digit4},     {SDLK_r, KeyCode::R},      {SDLK_f, KeyCode::F},
      {SDLK_ESCAPE, KeyCode::Escape}};
  // Press and release get a frame each, so the key is up again before the next entry is tried. The
  // keypad 3 shares its code with the digit row.
  for (const auto& [sym, code] : table) {
    Feed(Key(true, sym));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(code)) << SDL_GetKeyName(sym);
    Feed(Key(false, sym));
    Frame();
    EXPECT_FALSE(Input::GetKey(code)) << SDL_GetKeyName(sym);
  }
}

SDL_Event PadButtonEvent(bool down, Uint8 button) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = button;
  return e;
}
SDL_Event PadAxisEvent(Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

TEST_F(InputTest, ControllerButtonsAndAxesArriveWithYUp) {
  Feed(PadButtonEvent(true, SDL_CONTROLLER_BUTTON_A));
  Feed(PadButtonEvent(false, SDL_CONTROLLER_BUTTON_A));
  // SDL's stick y grows downwards, so the sign is flipped on the way in. For x, 16384 / 32767 is
  // just over 0.5, which the tolerance allows.
  Feed(PadAxisEvent(SDL_CONTROLLER_AXIS_LEFTY, -32767));
  Feed(PadAxisEvent(SDL_CONTROLLER_AXIS_LEFTX, 16384));
  Feed(PadAxisEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
  Frame();
  EXPECT_TRUE(Input::GetPadButtonDown(PadButton::A));
  EXPECT_NEAR(Input::GetPadAxis(PadAxis::LeftY), 1, 1e-3f) << "pushed away from the player is up";
  EXPECT_NEAR(Input::GetPadAxis(PadAxis::LeftX), 0.5f, 1e-3f);
  EXPECT_NEAR(Input::GetPadAxis(PadAxis::RightTrigger), 1, 1e-3f);
  // The release waits a frame, like a key's.
  Frame();
  EXPECT_TRUE(Input::GetPadButtonUp(PadButton::A));
  EXPECT_FALSE(Input::GetPadButton(PadButton::A));
  // The negative end of a Sint16 reaches one step further than the positive end: 32768 / 32767
  // would come out slightly above 1 without a clamp.
  Feed(PadAxisEvent(SDL_CONTROLLER_AXIS_LEFTY, -32768));
  Frame();
  EXPECT_LE(Input::GetPadAxis(PadAxis::LeftY), 1.0f) << "the axis stays in range";
}

TEST_F(InputTest, APulledControllerOrLostFocusLetsEverythingGo) {
  Input::InjectPadConnected(true);
  Input::InjectPadButton(PadButton::RightShoulder, true);
  Input::InjectPadAxis(PadAxis::LeftX, 0.8f);
  Frame();
  EXPECT_TRUE(Input::padConnected());
  EXPECT_TRUE(Input::GetPadButton(PadButton::RightShoulder));
  // No release or centring event follows an unplugged controller, so the disconnect itself must
  // clear held buttons and axes.
  Input::InjectPadConnected(false);
  Frame();
  EXPECT_FALSE(Input::padConnected());
  EXPECT_FALSE(Input::GetPadButton(PadButton::RightShoulder)) << "a tank must not drive on";
  EXPECT_EQ(Input::GetPadAxis(PadAxis::LeftX), 0);

  Input::InjectPadConnected(true);
  Input::InjectPadButton(PadButton::LeftShoulder, true);
  Frame();
  // Here the controller stays connected; the loss of focus alone has to release the button.
  Input::InjectFocusLost();
  Frame();
  EXPECT_FALSE(Input::GetPadButton(PadButton::LeftShoulder));
}

}  // namespace
}  // namespace bv::test
