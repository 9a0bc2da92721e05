#pragma once
#include <string>

#include "platform/engine/Math.h"
#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"

namespace bv {

// One raw happening waiting for the next frame's input pass. SDL events and injected ones
// become these, so both take exactly the same road into the touch list.
struct InputEvent {
  enum class Kind {
    FingerDown,  // id = finger; finger 0 is the mouse's left button
    FingerMove,
    FingerUp,
    FingerCancel,
    ButtonDown,  // id = mouse button 1 (right) or 2 (middle)
    ButtonUp,
    PointerMove,   // the mouse moved with no finger role (hover)
    PointerLeave,  // the mouse left the window
    Wheel,
    KeyDown,  // id = KeyCode
    KeyUp,
    Text,
    FocusLost,
    PadButtonDown,  // id = PadButton
    PadButtonUp,
    PadAxis,       // id = PadAxis, position.x = value
    PadConnected,  // a controller was plugged in (or found at start)
    PadRemoved,
  };
  Kind kind = Kind::PointerMove;
  int id = 0;
  Vector2 position;  // screen pixels from the bottom-left; wheel steps for Wheel
  std::string text;
};

}  // namespace bv
