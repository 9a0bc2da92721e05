/*
 * Leads LevelManager from the object a raycast hits to the level button that the tap is meant for.
 */
#include "levels/LevelNavigationToParent.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

BV_COMPONENT(LevelNavigationToParent);

void LevelNavigationToParent::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("parent", parent);
}

void LevelNavigationToParent::Awake() {
  if (!parent) parent = gameObject();
}
