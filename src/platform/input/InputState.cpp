/*
 * Builds one frame's input from the queued events. BeginFrame drops finished touches, clears the
 * one-frame edges, runs each queued event through Process and then publishes the touch list. Apply
 * changes the state, or refuses an event that would put a press and a release of the same thing
 * into one frame. Refused events, and those behind them on the same channel, return to the front
 * of the queue for the next frame.
 */
#include "platform/input/InputState.h"

#include <algorithm>

namespace bv {

namespace {
using Kind = InputEvent::Kind;

// A finished touch stays listed for the rest of its frame, so the game can see it end; the next
// BeginFrame removes it.
bool Finished(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

void InputState::Clear() { *this = InputState(); }

// Searches the published list, not the working one. An id of -1 finds nothing, because ApplyFinger
// drops negative ids. The pointer lasts until the next BeginFrame.
const Touch* InputState::FindTouch(int fingerId) const {
  for (const Touch& t : touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// Searches the working list, finished fingers included. Adding or erasing a finger invalidates the
// pointer.
InputState::Finger* InputState::Find(int fingerId) {
  for (Finger& f : fingers)
    if (f.touch.fingerId == fingerId) return &f;
  return nullptr;
}

// Gives each finger, button, key and pad button its own number: id * 4 plus 0, 1, 2 or 3. Id 2
// gives 8 as a finger, 9 as a mouse button, 10 as a key and 11 as a pad button, so they never
// block one another. Kinds that give -1 are never held back.
int InputState::ChannelOf(const InputEvent& e) {
  switch (e.kind) {
    case Kind::FingerDown:
    case Kind::FingerMove:
    case Kind::FingerUp:
    case Kind::FingerCancel:
      return e.id * 4;
    case Kind::PointerMove:
      // Sharing finger 0's channel keeps a move behind a mouse release that is waiting; otherwise
      // it would drag the touch before its release.
      return 0;  // the mouse's finger
    case Kind::ButtonDown:
    case Kind::ButtonUp:
      return e.id * 4 + 1;
    case Kind::KeyDown:
    case Kind::KeyUp:
      return e.id * 4 + 2;
    case Kind::PadButtonDown:
    case Kind::PadButtonUp:
      return e.id * 4 + 3;
    default:
      return -1;
  }
}

void InputState::BeginFrame() {
  fingers.erase(std::remove_if(fingers.begin(), fingers.end(),
                               [](const Finger& f) { return Finished(f.touch.phase); }),
                fingers.end());
  // Fingers still down do not inherit the role; the next new FingerDown takes it.
  if (primary >= 0 && !Find(primary)) primary = -1;
  for (Finger& f : fingers) {
    f.touch.phase = TouchPhase::Stationary;
    f.touch.deltaPosition = {};
    // Deltas are measured from here, so moves from x = 10 to 14 to 19 in one frame report 9, not
    // 5.
    f.frameStart = f.touch.position;
  }
  // Only the edges are cleared; held carries over until a release is applied.
  for (Latch& l : buttons) l.down = l.up = false;
  for (Latch& l : keys) l.down = l.up = false;
  for (Latch& l : pad) l.down = l.up = false;
  wheel = {};
  text.clear();

  std::vector<InputEvent> pending;
  // Emptying the queue first leaves it free to take back the events that must wait.
  pending.swap(queue);
  later.clear();
  blocked.clear();
  for (const InputEvent& e : pending) Process(e);
  // Whatever had to wait goes first next frame, ahead of anything pushed meanwhile.
  queue.insert(queue.begin(), std::make_move_iterator(later.begin()),
               std::make_move_iterator(later.end()));

  touches.clear();
  touches.reserve(fingers.size());
  for (const Finger& f : fingers) touches.push_back(f.touch);
}

// Once one event of a channel waits, the later ones on it wait too, which keeps their order. Down,
// up, down on one key in a single frame plays out over three: the up waits for the second, and the
// last down for the third.
void InputState::Process(const InputEvent& e) {
  int channel = ChannelOf(e);
  if (channel >= 0 && std::find(blocked.begin(), blocked.end(), channel) != blocked.end()) {
    later.push_back(e);
    return;
  }
  if (e.kind == Kind::FocusLost) {
    // Whatever is held is let go, through the same rules as a real release.
    std::vector<InputEvent> releases;
    // Releases are collected first and processed afterwards, so these loops do not read state that
    // is changing. One whose press landed this frame is refused and waits like any other.
    for (const Finger& f : fingers)
      if (!Finished(f.touch.phase))
        releases.push_back({Kind::FingerCancel, f.touch.fingerId, f.touch.position, {}});
    for (int b = 1; b < kButtons; ++b)
      if (buttons[b].held) releases.push_back({Kind::ButtonUp, b, {}, {}});
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k)
      if (keys[k].held) releases.push_back({Kind::KeyUp, k, {}, {}});
    for (int b = 1; b < static_cast<int>(PadButton::Count); ++b)
      if (pad[b].held) releases.push_back({Kind::PadButtonUp, b, {}, {}});
    for (const InputEvent& r : releases) Process(r);
    return;
  }
  if (!Apply(e)) {
    blocked.push_back(channel);
    later.push_back(e);
  }
}

// Down and up are never both set in one frame: the opposite edge is refused with false. Pressing
// what is held, or releasing what is not, counts as applied and changes nothing.
bool InputState::ApplyLatch(Latch& latch, bool press) {
  if (press) {
    if (latch.held) return true;
    if (latch.up) return false;
    latch.held = latch.down = true;
  } else {
    if (!latch.held) return true;
    if (latch.down) return false;
    latch.held = false;
    latch.up = true;
  }
  return true;
}

bool InputState::Apply(const InputEvent& e) {
  switch (e.kind) {
    case Kind::FingerDown:
    case Kind::FingerMove:
    case Kind::FingerUp:
    case Kind::FingerCancel:
      return ApplyFinger(e);
    case Kind::PointerMove:
      hover = e.position;
      pointerPresent = true;
      // While the mouse's finger is down, a pointer move also drags its touch.
      if (Finger* f = Find(0); f && !Finished(f->touch.phase))
        return ApplyFinger({Kind::FingerMove, 0, e.position, {}});
      return true;
    case Kind::PointerLeave:
      pointerPresent = false;
      return true;
    case Kind::ButtonDown:
    case Kind::ButtonUp:
      // Ids out of range count as applied, or they would be retried every frame. Button 0 belongs
      // to the primary finger.
      if (e.id < 1 || e.id >= kButtons) return true;
      return ApplyLatch(buttons[e.id], e.kind == Kind::ButtonDown);
    case Kind::KeyDown:
    case Kind::KeyUp:
      // Slot 0 is never latched, so invalid key codes, which Index maps there, read as not
      // pressed.
      if (e.id <= 0 || e.id >= static_cast<int>(KeyCode::Count)) return true;
      return ApplyLatch(keys[e.id], e.kind == Kind::KeyDown);
    case Kind::Wheel:
      wheel += e.position;
      return true;
    case Kind::Text:
      text += e.text;
      return true;
    case Kind::FocusLost:
      return true;
    case Kind::PadButtonDown:
    case Kind::PadButtonUp:
      if (e.id <= 0 || e.id >= static_cast<int>(PadButton::Count)) return true;
      return ApplyLatch(pad[e.id], e.kind == Kind::PadButtonDown);
    case Kind::PadAxis:
      if (e.id >= 0 && e.id < static_cast<int>(PadAxis::Count))
        axes[e.id] = std::clamp(e.position.x, -1.0f, 1.0f);
      return true;
    case Kind::PadConnected:
      ++padsConnected;
      return true;
    case Kind::PadRemoved:
      padsConnected = std::max(0, padsConnected - 1);
      // Controllers share one set of buttons, so nothing is released until the last is gone.
      // Process is used so that a button pressed this frame still waits for its release.
      if (padsConnected == 0) {
        // A pulled controller lets go of everything it held.
        for (int b = 1; b < static_cast<int>(PadButton::Count); ++b)
          if (pad[b].held) Process({Kind::PadButtonUp, b, {}, {}});
        axes.fill(0);
      }
      return true;
  }
  return true;
}

float InputState::Axis(PadAxis a) const {
  int i = static_cast<int>(a);
  return (i >= 0 && i < static_cast<int>(PadAxis::Count)) ? axes[i] : 0.0f;
}

// The hover position follows the primary finger only for applied events; a release that must wait
// does not move it early.
bool InputState::ApplyFinger(const InputEvent& e) {
  if (e.id < 0) return true;
  if (e.id == 0) pointerPresent = true;
  bool applied = ApplyFingerPhase(e);
  // The pointer position stays where the primary finger was last seen.
  if (applied && e.id == primary) hover = e.position;
  return applied;
}

bool InputState::ApplyFingerPhase(const InputEvent& e) {
  Finger* f = Find(e.id);
  switch (e.kind) {
    case Kind::FingerDown:
      if (!f) {
        Finger n;
        n.touch = {e.id, e.position, {}, TouchPhase::Began};
        n.frameStart = e.position;
        fingers.push_back(n);
        if (primary < 0) primary = e.id;
        return true;
      }
      // The same id cannot end and start again within one frame.
      if (Finished(f->touch.phase)) return false;
      break;  // a second down without an up: just a move
    case Kind::FingerMove:
      if (!f || Finished(f->touch.phase)) return true;
      break;
    case Kind::FingerUp:
    case Kind::FingerCancel:
      if (!f || Finished(f->touch.phase)) return true;
      // A tap that starts and ends in one frame shows Began now and Ended in the next.
      if (f->touch.phase == TouchPhase::Began) return false;
      f->touch.position = e.position;
      f->touch.deltaPosition = e.position - f->frameStart;
      f->touch.phase = e.kind == Kind::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    default:
      return true;
  }
  f->touch.position = e.position;
  // A new touch stays Began for its whole frame: later moves change its position, but its delta
  // stays zero.
  if (f->touch.phase == TouchPhase::Began) return true;
  f->touch.deltaPosition = e.position - f->frameStart;
  // A finger that moves away and returns to its starting point within the frame counts as
  // Stationary.
  f->touch.phase =
      f->touch.deltaPosition.sqrMagnitude() > 0 ? TouchPhase::Moved : TouchPhase::Stationary;
  return true;
}

bool InputState::Button(int b) const {
  if (b == 0) {
    const Touch* t = FindTouch(primary);
    return t && !Finished(t->phase);
  }
  return b > 0 && b < kButtons && buttons[b].held;
}

bool InputState::ButtonDown(int b) const {
  if (b == 0) {
    const Touch* t = FindTouch(primary);
    return t && t->phase == TouchPhase::Began;
  }
  return b > 0 && b < kButtons && buttons[b].down;
}

// For button 0 a cancelled touch also reads as a release.
bool InputState::ButtonUp(int b) const {
  if (b == 0) {
    const Touch* t = FindTouch(primary);
    return t && Finished(t->phase);
  }
  return b > 0 && b < kButtons && buttons[b].up;
}

Vector2 InputState::PointerPosition() const {
  if (const Touch* t = FindTouch(primary)) return t->position;
  return hover;
}

}  // namespace bv
