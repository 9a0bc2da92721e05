#pragma once
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bv {

class Button;
class UiPainter;

// Menus on a game controller: the d-pad moves a visible focus between the buttons a player
// can reach now (those not covered by a panel), A presses the focused one as a tap would.
// A battle in play owns the d-pad and A for driving and firing; it says so every frame.
class PadFocus {
 public:
  // Run by the UI system each frame, after the touches.
  static void Process();
  // Drawn over every canvas.
  static void DrawHighlight(UiPainter& painter);

  // True while a battle uses the pad itself; the game sets it every frame.
  static inline bool battleInPlay = false;

  static Button* Focused();
  static void Clear();
  // The button the d-pad would move to from `from` towards `direction` (unit axis), or the
  // one nearest the screen's centre when there is no `from`; null when none is reachable.
  static Button* Next(Button* from, Vector2 direction);
  // Reachable: shown, interactable and the topmost thing under its own centre.
  static bool Reachable(Button* button);
};

}  // namespace bv
