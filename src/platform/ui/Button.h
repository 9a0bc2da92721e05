#pragma once
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace bv {

// A tap target. onClick runs on release over the button; onDown and onUp serve hold buttons
// (drive left or right while held). A button that is hidden or disabled while held sends its
// onUp, so nothing stays held behind a panel.
class Button : public Selectable, public PointerClickHandler {
 public:
  UiEvent<> onClick;
  UiEvent<> onDown;
  UiEvent<> onUp;

  bool IsHeld() const { return held_; }
  // A click from code (the autoplay bot, keyboard shortcuts); does nothing when not
  // interactable.
  void Press();

  void OnPointerClick(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDisable() override;

  void Fields(FieldVisitor& v) override;

 private:
  void LetGo();
  bool held_ = false;
};

}  // namespace bv
