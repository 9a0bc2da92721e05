#include "combat/HpPanel.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"

BV_COMPONENT(HpPanel);

void HpPanel::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("HpBar", HpBar);
  v("HpBarText", HpBarText);
}

void HpPanel::Awake() {
  // The first panel stays; a second one would leave the tank drawing into a dead display.
  if (Instance && Instance.Get() != this) {
    bv::Destroy(gameObject());
    return;
  }
  Instance = this;
}
