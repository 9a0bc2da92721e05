#include "combat/ShellControllerEnemy.h"

#include "platform/engine/ComponentRegistry.h"

BV_COMPONENT(ShellControllerEnemy);

void ShellControllerEnemy::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("damage", damage);
}
