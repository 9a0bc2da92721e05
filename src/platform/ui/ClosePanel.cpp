/*
 * Hides a panel when the Button on the same object is clicked, through a listener added in Start.
 */
#include "platform/ui/ClosePanel.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/Button.h"

namespace bv {

BV_COMPONENT(ClosePanel);
BV_METHOD(ClosePanel, Close);

void ClosePanel::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("panel", panel);
}

void ClosePanel::Close() {
  if (panel) panel->SetActive(false);
}

void ClosePanel::Start() {
  if (auto* button = GetComponent<Button>()) {
    // The listener keeps a Ref and tests it, since the click may come after this component is
    // gone.
    Ref<ClosePanel> self = this;
    button->onClick.AddListener([self] {
      if (self) self->Close();
    });
  }
}

}  // namespace bv
