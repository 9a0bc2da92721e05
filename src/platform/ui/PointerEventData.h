#pragma once
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bv {

class GameObject;

// One pointer as the user interface sees it, handed to every pointer handler.
struct PointerEventData {
  int pointerId = 0;      // the finger id; 0 is the mouse
  Vector2 position;       // screen pixels from the bottom-left
  Vector2 delta;          // since the last event of this pointer
  Vector2 pressPosition;  // where it went down
  Vector2 scrollDelta;    // wheel steps (scroll events only)
  bool dragging = false;
  bool eligibleForClick = false;
  Ref<GameObject> pointerPress;  // the object that took the down
  Ref<GameObject> pointerDrag;   // the object being dragged
};

}  // namespace bv
