/*
 * Registers the component and exposes its parts to the field visitor; showing, hiding and
 * colouring them is left to LevelManager, which checks them for null.
 */
#include "levels/LevelItemController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

BV_COMPONENT(LevelItemController);

void LevelItemController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("FirstBlock", FirstBlock);
  v("LevelComplete", LevelComplete);
  v("NextLevel", NextLevel);
  v("NumberLevel", NumberLevel);
  v("Stars", Stars);
  v("Lock", Lock);
  v("ComingSoon", ComingSoon);
  v("NumberText", NumberText);
}
