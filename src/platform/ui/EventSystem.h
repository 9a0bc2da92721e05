#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/ui/RaycastResult.h"

namespace bv {

// Routes pointers to the user interface and answers what is under them. A process-wide
// service: scenes may carry an EventSystem object, but routing works without one.
//
// Each frame (right after input) every touch of the touch list is cast into the interface;
// down, up, click, drag and scroll go to the topmost ray-cast target's handlers (looked up
// through its parents). A target that does not handle an event still blocks what is under it.
class EventSystem final : public Behaviour {
 public:
  // Ray-cast targets under the point, topmost first (later siblings and higher canvases
  // before earlier ones); clipped parts do not count.
  static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
  // The primary pointer (or the mouse hovering in the window) is over a ray-cast target.
  static bool IsPointerOverGameObject();
  // That finger of this frame's touch list (0: the mouse, also while it only hovers).
  static bool IsPointerOverGameObject(int pointerId);

  // The focused widget's object (a text field being typed into), or null.
  static GameObject* currentSelectedGameObject();
  static void SetSelectedGameObject(GameObject* go);

  // Movement in pixels at 1080 lines before a press becomes a drag; scaled to the screen.
  static inline float dragThreshold = 10;

  // --- run by the UI system ---
  static void Process();
  static void ResetState();

 private:
  struct Detail;
};

}  // namespace bv
