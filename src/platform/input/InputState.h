#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/Touch.h"

namespace bv {

// Turns the queue of raw events into one frame's view: the touch list, the primary pointer,
// mouse buttons and keys. A press and its release never land in the same frame: the release
// waits a frame, so every Began, GetKeyDown and GetMouseButtonDown is seen by game code.
class InputState {
 public:
  static constexpr int kButtons = 3;

  void Push(InputEvent event) { queue.push_back(std::move(event)); }
  // What the next BeginFrame applies, in order.
  const std::vector<InputEvent>& Queued() const { return queue; }
  // Starts a frame: ends last frame's finished touches and applies the queued events.
  void BeginFrame();
  void Clear();

  const std::vector<Touch>& Touches() const { return touches; }
  const Touch* FindTouch(int fingerId) const;
  // The finger that drives button 0 and the pointer position: the mouse, or the first finger
  // that went down while no other was down. -1 when there is none.
  int PrimaryFinger() const { return primary; }

  bool Button(int b) const;
  bool ButtonDown(int b) const;
  bool ButtonUp(int b) const;
  Vector2 PointerPosition() const;
  bool PointerPresent() const { return pointerPresent; }
  Vector2 Wheel() const { return wheel; }

  bool Key(KeyCode k) const { return keys[Index(k)].held; }
  bool KeyDown(KeyCode k) const { return keys[Index(k)].down; }
  bool KeyUp(KeyCode k) const { return keys[Index(k)].up; }
  const std::string& Text() const { return text; }

  bool Pad(PadButton b) const { return pad[PadIndex(b)].held; }
  bool PadDown(PadButton b) const { return pad[PadIndex(b)].down; }
  bool PadUp(PadButton b) const { return pad[PadIndex(b)].up; }
  float Axis(PadAxis a) const;
  int PadsConnected() const { return padsConnected; }

 private:
  struct Latch {
    bool held = false, down = false, up = false;
  };
  struct Finger {
    Touch touch;
    Vector2 frameStart;  // where it stood when the frame began
  };

  static int Index(KeyCode k) {
    int i = static_cast<int>(k);
    return (i >= 0 && i < static_cast<int>(KeyCode::Count)) ? i : 0;
  }
  static int PadIndex(PadButton b) {
    int i = static_cast<int>(b);
    return (i >= 0 && i < static_cast<int>(PadButton::Count)) ? i : 0;
  }
  static int ChannelOf(const InputEvent& e);
  void Process(const InputEvent& e);
  // False when the event must wait for the next frame.
  bool Apply(const InputEvent& e);
  bool ApplyFinger(const InputEvent& e);
  bool ApplyFingerPhase(const InputEvent& e);
  static bool ApplyLatch(Latch& latch, bool press);
  Finger* Find(int fingerId);

  std::vector<InputEvent> queue;
  std::vector<InputEvent> later;
  std::vector<int> blocked;
  std::vector<Finger> fingers;
  std::vector<Touch> touches;
  int primary = -1;
  std::array<Latch, kButtons> buttons{};
  std::array<Latch, static_cast<size_t>(KeyCode::Count)> keys{};
  std::array<Latch, static_cast<size_t>(PadButton::Count)> pad{};
  std::array<float, static_cast<size_t>(PadAxis::Count)> axes{};
  int padsConnected = 0;
  Vector2 hover;
  bool pointerPresent = false;
  Vector2 wheel;
  std::string text;
};

}  // namespace bv
