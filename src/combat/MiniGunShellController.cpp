#include "combat/MiniGunShellController.h"

#include "platform/engine/ComponentRegistry.h"

BV_COMPONENT(MiniGunShellController);

void MiniGunShellController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("damage", damage);
}
