/*
 * Subtracts each hit from hp with no floor, so it can go negative.
 */
#include "combat/LetController.h"

#include "platform/engine/ComponentRegistry.h"

BV_COMPONENT(LetController);

void LetController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("hp", hp);
}

void LetController::HitLet(int damage) { hp -= damage; }
