#pragma once
#include "platform/engine/Math.h"

namespace bv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger in this frame's touch list. Positions are screen pixels from the bottom-left
// corner; the mouse is finger 0 while its left button is held, real fingers count from 1.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  // Movement since the previous frame; zero in the frame the finger went down.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace bv
