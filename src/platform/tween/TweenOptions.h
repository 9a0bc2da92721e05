#pragma once

namespace bv {

// What a looping tween does at the end of each loop.
enum class LoopType {
  Restart,  // jump back to the start value
  Yoyo,     // play backwards, then forwards again
};

// How a rotation tween turns towards its end angle.
enum class RotateMode {
  Fast,           // the shorter way round, never more than 180 degrees
  FastBeyond360,  // straight from the current angle to the given one: 720 spins twice
};

}  // namespace bv
