/*
 * Turns pointer events into the button's own events. A press sets held_, and LetGo, reached from
 * release and from disabling alike, sends onUp only while it is set.
 */
#include "platform/ui/Button.h"

#include "platform/engine/ComponentRegistry.h"

namespace bv {

BV_COMPONENT(Button);

void Button::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("onClick", onClick.calls);
  v("onDown", onDown.calls);
  v("onUp", onUp.calls);
}

void Button::Press() {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  held_ = true;
  onDown.Invoke();
}

void Button::OnPointerUp(PointerEventData& e) {
  Selectable::OnPointerUp(e);
  LetGo();
}

void Button::OnDisable() {
  Selectable::OnDisable();
  LetGo();
}

void Button::LetGo() {
  if (!held_) return;
  // Cleared before the event, so a listener that disables the button does not send onUp twice.
  held_ = false;
  onUp.Invoke();
}

}  // namespace bv
