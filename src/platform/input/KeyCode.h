#pragma once

namespace bv {

// The keys the game reads. Everything else on the keyboard only reaches text input.
enum class KeyCode {
  None,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  A,
  D,
  W,
  S,
  Space,
  Escape,
  F11,
  Return,
  Backspace,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  R,
  F,
  Count
};

}  // namespace bv
