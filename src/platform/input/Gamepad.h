#pragma once

namespace bv {

// A game controller's buttons and axes, named after the usual layout (A at the bottom of the
// four face buttons). Every connected controller feeds the same set.
enum class PadButton {
  None,
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};

// Sticks in [-1, 1] with y up; triggers in [0, 1].
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

}  // namespace bv
