#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace bv {

// This frame's touches, pointer and keys. Everything is read at the start of the frame (the
// input system runs first), so every behaviour sees the same values all frame long.
//
// Real SDL events and injected ones (tests, the autoplay bot) go through one queue and give
// the same touch list. A press and its release arriving in one frame are reported over two.
class Input {
 public:
  // --- touches ---
  static int touchCount();
  static const Touch& GetTouch(int index);
  static const std::vector<Touch>& touches();

  // --- pointer: button 0 is the left mouse button or the primary touch; 1 right, 2 middle ---
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Screen pixels from the bottom-left (z = 0): the primary finger while it is down, else the
  // mouse's last position.
  static Vector3 mousePosition();
  // True while the mouse is inside the window (it has moved there and not left since).
  static bool mousePresent();
  // Wheel steps this frame; y positive away from the user.
  static Vector2 mouseScrollDelta();
  // The finger playing the pointer, -1 when none is down.
  static int primaryFingerId();

  // --- keyboard ---
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Text typed this frame in UTF-8; backspace arrives as '\b' and return as '\n'.
  static const std::string& inputString();

  // --- game controller (every connected one feeds the same buttons and axes) ---
  static bool GetPadButton(PadButton button);
  static bool GetPadButtonDown(PadButton button);
  static bool GetPadButtonUp(PadButton button);
  static float GetPadAxis(PadAxis axis);
  static bool padConnected();

  // --- feeding ---
  // A raw SDL_Event (passed as a pointer to keep SDL out of this header).
  static void HandleSdlEvent(const void* sdlEvent);
  // The window size in SDL's mouse coordinates when it differs from the screen size.
  static void SetWindowSize(Vector2 size);

  // Synthetic input, queued for the next input pass. Finger 0 is the mouse's left button.
  // Stationary only refreshes the position.
  static void InjectTouch(int fingerId, Vector2 position, TouchPhase phase);
  static void InjectMouseMove(Vector2 position);
  static void InjectMouseButton(int button, bool down, Vector2 position);
  static void InjectKey(KeyCode key, bool down);
  static void InjectText(std::string_view text);
  static void InjectScroll(Vector2 steps);
  static void InjectPadButton(PadButton button, bool down);
  static void InjectPadAxis(PadAxis axis, float value);
  static void InjectPadConnected(bool connected);
  // The window lost focus: every held finger is cancelled, every key and button let go.
  static void InjectFocusLost();

  // Any raw event, as a recording holds it.
  static void Inject(const InputEvent& event);
  // Sees every event as its frame's input pass applies it (a recording takes them here);
  // an empty observer removes it.
  using Observer = std::function<void(const InputEvent&)>;
  static void SetObserver(Observer observer);
  // --- capture: something drawn over the game (an advert) takes every touch, button and
  // key. While captured the game reads an empty frame; the captor reads the real one. ---
  static void SetCaptured(bool captured);
  static bool captured();
  static const std::vector<Touch>& CapturedTouches();
  static bool CapturedKeyDown(KeyCode key);

  // --- frame ---
  // Applies the queued events; the input system calls it at the start of every frame.
  static void Update();
  // Forgets every touch, key and queued event.
  static void ResetState();
};

}  // namespace bv
