#include "combat/ShellControllerHowitzer.h"

#include "platform/engine/ComponentRegistry.h"

BV_COMPONENT(ShellControllerHowitzer);

void ShellControllerHowitzer::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("damage", damage);
}
