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
};

Service& S() {
  static Service s;
  return s;
}
}  // namespace

int Input::touchCount() { return static_cast<int>(S().state.Touches().size()); }

const Touch& Input::GetTouch(int index) {
  static const Touch none{};
  const auto& list = S().state.Touches();
  return (index >= 0 && index < static_cast<int>(list.size())) ? list[index] : none;
}

const std::vector<Touch>& Input::touches() { return S().state.Touches(); }

bool Input::GetMouseButton(int button) { return S().state.Button(button); }
bool Input::GetMouseButtonDown(int button) { return S().state.ButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return S().state.ButtonUp(button); }
Vector3 Input::mousePosition() { return S().state.PointerPosition(); }
bool Input::mousePresent() { return S().state.PointerPresent(); }
Vector2 Input::mouseScrollDelta() { return S().state.Wheel(); }
int Input::primaryFingerId() { return S().state.PrimaryFinger(); }

bool Input::GetKey(KeyCode key) { return S().state.Key(key); }
bool Input::GetKeyDown(KeyCode key) { return S().state.KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return S().state.KeyUp(key); }
const std::string& Input::inputString() { return S().state.Text(); }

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
  S().state.Push({kind, fingerId, position, {}});
}

void Input::InjectMouseMove(Vector2 position) {
  S().state.Push({Kind::PointerMove, 0, position, {}});
}

void Input::InjectMouseButton(int button, bool down, Vector2 position) {
  if (button == 0) {
    InjectTouch(0, position, down ? TouchPhase::Began : TouchPhase::Ended);
    return;
  }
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

void Input::InjectFocusLost() { S().state.Push({Kind::FocusLost, 0, {}, {}}); }

void Input::Inject(const InputEvent& event) { S().state.Push(event); }

void Input::SetObserver(Observer observer) { S().observer = std::move(observer); }

void Input::Update() {
  Service& s = S();
  if (s.observer)
    for (const InputEvent& e : s.state.Queued()) s.observer(e);
  s.state.BeginFrame();
}

void Input::ResetState() {
  S().state.Clear();
  S().translator.Clear();
}

}  // namespace bv
