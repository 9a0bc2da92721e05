#pragma once

namespace bv {

class GameObject;

// The bot aims by swiping. A player who prefers that picks the scheme once, in the pause menu's
// settings, and that choice is kept like any other setting; this walks the same taps.
class SchemeSwitch {
 public:
  // The next button to tap on the way there and back, or null for none this frame. `busy` is
  // true while the menus it opened are still up, so nothing else acts under them.
  GameObject* Next(bool& busy);
  void Reset();

 private:
  int wait = 0;
  int taps = 0;
  bool opened = false;
};

}  // namespace bv
