#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace bv {

class Button;

// What the back key (Esc, a gamepad's B) does on a screen or panel: press `button` the way
// a tap does, or show `open` (a confirmation panel, say). Of all live ones the topmost
// acts: the one on the highest canvas, and among those the one shown last, so an open panel
// answers before the screen under it. A button that is hidden or disabled does nothing.
class EscapeButton final : public Behaviour {
 public:
  Ref<Button> button;
  Ref<GameObject> open;

  // Runs the topmost one's action; false when none could act. Called once per frame by
  // the first live EscapeButton that sees the back key; tests and other keys may call it.
  static bool Back();
  // The one Back() would use now, or null.
  static EscapeButton* Topmost();

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool CanAct() const;
  bool Act();
  int SortingOrder() const;
  static std::vector<EscapeButton*>& Live();
  static inline uint64_t handledFrame = ~uint64_t{0};
};

}  // namespace bv
