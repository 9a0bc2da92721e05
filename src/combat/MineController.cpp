#include "combat/MineController.h"

#include "platform/engine/ComponentRegistry.h"

BV_COMPONENT(MineController);

void MineController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("hp", hp);
}

void MineController::HitMine(int /*damage*/) {}
void MineController::KillMine(bool /*isAddScore*/) {}
