/*
 * Converts raw SDL events into InputEvents and passes them to the sink during the call. Translate
 * picks the conversion by event type and leaves controller events to Controller; one SDL event
 * yields at most two InputEvents, and unhandled types yield none. Positions come out in screen
 * pixels with y up. Between calls it remembers which small id each touching finger has, which
 * controllers are open and how large the window is.
 */
#include "platform/input/SdlEventTranslator.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/Screen.h"

namespace bv {

namespace {
using Kind = InputEvent::Kind;

// Matches key symbols, which follow the keyboard layout, not physical key positions. Keypad Enter
// and keypad 1 to 4 share codes with the main keys. None means that no key event is sent.
KeyCode KeyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_a:
      return KeyCode::A;
    case SDLK_d:
      return KeyCode::D;
    case SDLK_w:
      return KeyCode::W;
    case SDLK_s:
      return KeyCode::S;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_F11:
      return KeyCode::F11;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_1:
    case SDLK_KP_1:
      return KeyCode::Digit1;
    case SDLK_2:
    case SDLK_KP_2:
      return KeyCode::Digit2;
    case SDLK_3:
    case SDLK_KP_3:
      return KeyCode::Digit3;
    case SDLK_4:
    case SDLK_KP_4:
      return KeyCode::Digit4;
    case SDLK_r:
      return KeyCode::R;
    case SDLK_f:
      return KeyCode::F;
    default:
      return KeyCode::None;
  }
}

// Buttons without a PadButton, such as the stick clicks, give None, and Controller drops them.
PadButton PadButtonOf(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    default:
      return PadButton::None;
  }
}
}  // namespace

void SdlEventTranslator::Controller(const SDL_Event& ev, const Sink& sink) {
  switch (ev.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // For an added device, which is a device index, while removal events carry an instance id.
      // The instance id is therefore what gets stored.
      SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which);
      if (!c) return;
      int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      // A controller already in the list sends no second PadConnected, so InputState's count stays
      // at one per device.
      for (auto& open : controllers)
        if (open.first == id) {
          SDL_GameControllerClose(c);  // SDL opens by reference count: keep one
          return;
        }
      controllers.push_back({id, c});
      sink({Kind::PadConnected, 0, {}, {}});
      return;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      for (size_t i = 0; i < controllers.size(); ++i) {
        // An id that was never opened here falls through the loop and sends nothing, so the
        // connected count drops only for a listed controller.
        if (controllers[i].first != ev.cdevice.which) continue;
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controllers[i].second));
        controllers.erase(controllers.begin() + static_cast<long>(i));
        sink({Kind::PadRemoved, 0, {}, {}});
        return;
      }
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      PadButton b = PadButtonOf(ev.cbutton.button);
      if (b == PadButton::None) return;
      sink({ev.type == SDL_CONTROLLERBUTTONDOWN ? Kind::PadButtonDown : Kind::PadButtonUp,
            static_cast<int>(b),
            {},
            {}});
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // The raw range is -32768 to 32767, so full negative comes out just beyond -1. The clamp
      // when the event is sent trims that, also after a y axis has been negated.
      float v = static_cast<float>(ev.caxis.value) / 32767.0f;
      PadAxis a;
      switch (ev.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          a = PadAxis::LeftX;
          break;
        case SDL_CONTROLLER_AXIS_LEFTY:
          a = PadAxis::LeftY;
          v = -v;  // SDL's y points down; ours up
          break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
          a = PadAxis::RightX;
          break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
          a = PadAxis::RightY;
          v = -v;
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
          a = PadAxis::LeftTrigger;
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          a = PadAxis::RightTrigger;
          break;
        default:
          return;
      }
      sink({Kind::PadAxis, static_cast<int>(a), {std::clamp(v, -1.0f, 1.0f), 0}, {}});
      return;
    }
    default:
      return;
  }
}

void SdlEventTranslator::Clear() {
  slots.clear();
  // Handles are closed only while SDL's controller subsystem is running. Shutting it down already
  // closes them, so after that they are just forgotten.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
    for (auto& c : controllers) SDL_GameControllerClose(static_cast<SDL_GameController*>(c.second));
  controllers.clear();
}

// SDL's finger ids belong to a touch device, so both ids must match. Gives -1 for a finger that is
// not being tracked.
int SdlEventTranslator::FindId(int64_t touchId, int64_t fingerId) const {
  for (const FingerSlot& s : slots)
    if (s.touchId == touchId && s.fingerId == fingerId) return s.id;
  return -1;
}

// Takes the smallest free id from 1 up, since 0 is the mouse's finger: with 1 and 3 in use, the
// new finger gets 2.
int SdlEventTranslator::AllocateId(int64_t touchId, int64_t fingerId) {
  int id = 1;
  while (std::any_of(slots.begin(), slots.end(), [id](const FingerSlot& s) { return s.id == id; }))
    ++id;
  slots.push_back({touchId, fingerId, id});
  return id;
}

void SdlEventTranslator::FreeId(int id) {
  slots.erase(
      std::remove_if(slots.begin(), slots.end(), [id](const FingerSlot& s) { return s.id == id; }),
      slots.end());
}

// Scales window coordinates to screen pixels and flips y. With a 640x360 window and a 1280x720
// screen, (100, 50) becomes (200, 620). A window size of zero or less on an axis leaves that axis
// unscaled.
Vector2 SdlEventTranslator::MousePosition(int x, int y) const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float sx = windowSize.x > 0 ? w / windowSize.x : 1.0f;
  float sy = windowSize.y > 0 ? h / windowSize.y : 1.0f;
  return {static_cast<float>(x) * sx, h - static_cast<float>(y) * sy};
}

// On a 1280x720 screen (0.25, 0.25) becomes (320, 540). The window size plays no part, because the
// input is already a fraction.
Vector2 SdlEventTranslator::FingerPosition(float x, float y) {
  // SDL gives fingers normalised to the window, y down.
  return {x * static_cast<float>(Screen::width()),
          (1.0f - y) * static_cast<float>(Screen::height())};
}

void SdlEventTranslator::Translate(const SDL_Event& ev, const Sink& sink) {
  switch (ev.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = ev.tfinger;
      // SDL can mirror the mouse as a touch. The mouse events already produce finger 0, so taking
      // these too would count one press twice.
      if (f.touchId == SDL_MOUSE_TOUCHID) return;
      Vector2 p = FingerPosition(f.x, f.y);
      int id = FindId(f.touchId, f.fingerId);
      if (ev.type == SDL_FINGERDOWN) {
        // A repeated down for a tracked finger keeps its id, and InputState then treats it as a
        // move if that touch is still active.
        if (id < 0) id = AllocateId(f.touchId, f.fingerId);
        sink({Kind::FingerDown, id, p, {}});
      } else if (id >= 0) {
        // Motion and release count only for tracked fingers, so those forgotten on focus loss are
        // dropped here.
        sink({ev.type == SDL_FINGERUP ? Kind::FingerUp : Kind::FingerMove, id, p, {}});
        // The id can be reused at once, even if this release is still queued: InputState makes a
        // new down with the same id wait until the old touch has left.
        if (ev.type == SDL_FINGERUP) FreeId(id);
      }
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = ev.button;
      // The reverse case: mouse events that SDL makes from touches would add a finger 0 beside the
      // real finger.
      if (b.which == SDL_TOUCH_MOUSEID) return;
      bool down = ev.type == SDL_MOUSEBUTTONDOWN;
      Vector2 p = MousePosition(b.x, b.y);
      if (b.button == SDL_BUTTON_LEFT) {
        // Sent first, so the pointer is already at the click when the press or release is applied.
        sink({Kind::PointerMove, 0, p, {}});
        sink({down ? Kind::FingerDown : Kind::FingerUp, 0, p, {}});
      } else if (b.button == SDL_BUTTON_RIGHT || b.button == SDL_BUTTON_MIDDLE) {
        sink({down ? Kind::ButtonDown : Kind::ButtonUp,
              b.button == SDL_BUTTON_RIGHT ? 1 : 2,
              p,
              {}});
      }
      return;
    }
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
      sink({Kind::PointerMove, 0, MousePosition(ev.motion.x, ev.motion.y), {}});
      return;
    case SDL_MOUSEWHEEL: {
      if (ev.wheel.which == SDL_TOUCH_MOUSEID) return;
      // A flipped wheel reports reversed values; negating them restores the usual direction.
      float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      sink({Kind::Wheel,
            0,
            Vector2(static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y)) * flip,
            {}});
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyCode k = KeyOf(ev.key.keysym.sym);
      bool down = ev.type == SDL_KEYDOWN;
      // Editing keys reach text input on every repeat; key states ignore repeats.
      if (down && k == KeyCode::Backspace) sink({Kind::Text, 0, {}, "\b"});
      // SDL sends no text input event for Backspace or Return, so their characters are added by
      // hand, ahead of the key event.
      if (down && k == KeyCode::Return) sink({Kind::Text, 0, {}, "\n"});
      if (k != KeyCode::None && !ev.key.repeat)
        sink({down ? Kind::KeyDown : Kind::KeyUp, static_cast<int>(k), {}, {}});
      return;
    }
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      Controller(ev, sink);
      return;
    case SDL_TEXTINPUT:
      // The text is copied into the InputEvent's own string, so it outlives the SDL event while it
      // waits in the queue.
      sink({Kind::Text, 0, {}, ev.text.text});
      return;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // This size is in window coordinates, which can differ from pixels on high-density
          // displays; MousePosition uses it for scaling.
          windowSize = {static_cast<float>(ev.window.data1), static_cast<float>(ev.window.data2)};
          return;
        case SDL_WINDOWEVENT_LEAVE:
          sink({Kind::PointerLeave, 0, {}, {}});
          return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Fingers that were down will never report their release.
          slots.clear();
          // InputState turns this into a cancel or release for whatever it still holds, so the
          // fingers forgotten above do not stay down.
          sink({Kind::FocusLost, 0, {}, {}});
          return;
        default:
          return;
      }
    default:
      return;
  }
}

}  // namespace bv
