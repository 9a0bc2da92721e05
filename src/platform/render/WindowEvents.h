#pragma once

namespace bv {

// What happened to the window since the last pump. Input events are not here: the input
// layer takes them from the SDL device's raw event listeners.
struct WindowEvents {
  bool quitRequested = false;
  bool focusLost = false;
  bool focusGained = false;
  bool minimised = false;
  bool restored = false;
  bool sizeChanged = false;
  // The window's pixels need showing again (uncovered, moved between screens).
  bool exposed = false;
  // Every event pumped, input included: a loop that idles slowly wakes up for any of them.
  int events = 0;
};

}  // namespace bv
