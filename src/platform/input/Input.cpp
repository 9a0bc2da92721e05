/*
 * Static front of the input module, with all its state in one Service object. Real SDL events pass
 * through the translator and injected ones are built here, but both end up in the same InputState
 * queue and change nothing the game reads until Update applies them. Reads of touches, pointer and
 * keys go through View, which swaps in an untouched InputState while input is captured. The
 * Captured functions skip that swap and read the real frame.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include "platform/input/InputState.h"
#include "platform/input/SdlEventTranslator.h"

namespace bv {

namespace {
using Kind = InputEvent::Kind;

struct Service {
  InputState state;
  SdlEventTranslator translator;
  Input::Observer observer;
  InputState empty;  // what the game reads while the input is captured
  bool captured = false;
};

// Built on the first call, so other static objects can use it whatever order globals are
// initialised in.
Service& S() {
  static Service s;
  return s;
}

// The frame as the game reads it.
const InputState& View() {
  Service& s = S();
  return s.captured ? s.empty : s.state;
}
}  // namespace

int Input::touchCount() { return static_cast<int>(View().Touches().size()); }

// An index out of range gives a shared default Touch instead of failing. A valid one refers into
// the frame's list, which the next Update rebuilds, so copy the touch to keep it longer.
const Touch& Input::GetTouch(int index) {
  static const Touch none{};
  const auto& list = View().Touches();
  return (index >= 0 && index < static_cast<int>(list.size())) ? list[index] : none;
}

const std::vector<Touch>& Input::touches() { return View().Touches(); }

bool Input::GetMouseButton(int button) { return View().Button(button); }
bool Input::GetMouseButtonDown(int button) { return View().ButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return View().ButtonUp(button); }
Vector3 Input::mousePosition() { return View().PointerPosition(); }
bool Input::mousePresent() { return View().PointerPresent(); }
Vector2 Input::mouseScrollDelta() { return View().Wheel(); }
int Input::primaryFingerId() { return View().PrimaryFinger(); }

bool Input::GetKey(KeyCode key) { return View().Key(key); }
bool Input::GetKeyDown(KeyCode key) { return View().KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return View().KeyUp(key); }
const std::string& Input::inputString() { return View().Text(); }

bool Input::GetPadButton(PadButton button) { return S().state.Pad(button); }
bool Input::GetPadButtonDown(PadButton button) { return S().state.PadDown(button); }
bool Input::GetPadButtonUp(PadButton button) { return S().state.PadUp(button); }
float Input::GetPadAxis(PadAxis axis) { return S().state.Axis(axis); }
bool Input::padConnected() { return S().state.PadsConnected() > 0; }

// One SDL event may queue no input event or several; they are pushed in the order the translator
// emits them. A null pointer is ignored.
void Input::HandleSdlEvent(const void* sdlEvent) {
  if (!sdlEvent) return;
  Service& s = S();
  s.translator.Translate(*static_cast<const SDL_Event*>(sdlEvent),
                         [&s](InputEvent e) { s.state.Push(std::move(e)); });
}

void Input::SetWindowSize(Vector2 size) { S().translator.SetWindowSize(size); }

void Input::InjectTouch(int fingerId, Vector2 position, TouchPhase phase) {
  Kind kind = Kind::FingerMove;
  switch (phase) {
    case TouchPhase::Began:
      kind = Kind::FingerDown;
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      kind = Kind::FingerMove;
      break;
    case TouchPhase::Ended:
      kind = Kind::FingerUp;
      break;
    case TouchPhase::Canceled:
      kind = Kind::FingerCancel;
      break;
  }
  // The mouse's finger moves the pointer with it, as a real drag does.
  if (fingerId == 0 && kind != Kind::FingerCancel)
    S().state.Push({Kind::PointerMove, 0, position, {}});
  // Finger 0 with Began at (10, 20) therefore queues PointerMove and then FingerDown, both at (10,
  // 20).
  S().state.Push({kind, fingerId, position, {}});
}

void Input::InjectMouseMove(Vector2 position) {
  S().state.Push({Kind::PointerMove, 0, position, {}});
}

// The left button has no latch of its own: it is finger 0, so it takes the touch path.
void Input::InjectMouseButton(int button, bool down, Vector2 position) {
  if (button == 0) {
    InjectTouch(0, position, down ? TouchPhase::Began : TouchPhase::Ended);
    return;
  }
  // Applying a button event ignores its position, so this separate move is what places the
  // pointer.
  S().state.Push({Kind::PointerMove, 0, position, {}});
  S().state.Push({down ? Kind::ButtonDown : Kind::ButtonUp, button, position, {}});
}

void Input::InjectKey(KeyCode key, bool down) {
  S().state.Push({down ? Kind::KeyDown : Kind::KeyUp, static_cast<int>(key), {}, {}});
}

void Input::InjectText(std::string_view text) {
  S().state.Push({Kind::Text, 0, {}, std::string(text)});
}

void Input::InjectScroll(Vector2 steps) { S().state.Push({Kind::Wheel, 0, steps, {}}); }

void Input::InjectPadButton(PadButton button, bool down) {
  S().state.Push(
      {down ? Kind::PadButtonDown : Kind::PadButtonUp, static_cast<int>(button), {}, {}});
}

// The value travels in position.x and is clamped to [-1, 1] when the event is applied.
void Input::InjectPadAxis(PadAxis axis, float value) {
  S().state.Push({Kind::PadAxis, static_cast<int>(axis), {value, 0}, {}});
}

void Input::InjectPadConnected(bool connected) {
  S().state.Push({connected ? Kind::PadConnected : Kind::PadRemoved, 0, {}, {}});
}

void Input::InjectFocusLost() { S().state.Push({Kind::FocusLost, 0, {}, {}}); }

void Input::Inject(const InputEvent& event) { S().state.Push(event); }

void Input::SetObserver(Observer observer) { S().observer = std::move(observer); }

// The observer has to run before BeginFrame, which empties the queue. It walks the live queue, so
// it must not inject input from inside the call.
void Input::Update() {
  Service& s = S();
  if (s.observer)
    for (const InputEvent& e : s.state.Queued()) s.observer(e);
  s.state.BeginFrame();
}

void Input::SetCaptured(bool captured) { S().captured = captured; }
bool Input::captured() { return S().captured; }
const std::vector<Touch>& Input::CapturedTouches() { return S().state.Touches(); }
bool Input::CapturedKeyDown(KeyCode key) { return S().state.KeyDown(key); }

// The observer stays installed across a reset. Clearing the translator also forgets its finger ids
// and closes its controllers.
void Input::ResetState() {
  S().state.Clear();
  S().captured = false;
  S().translator.Clear();
}

}  // namespace bv
