#include "combat/ShellControllerRPG.h"

#include "platform/engine/ComponentRegistry.h"

BV_COMPONENT(ShellControllerRPG);

void ShellControllerRPG::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("damage", damage);
}
