#include "combat/HpBlockController.h"

#include "platform/engine/ComponentRegistry.h"

BV_COMPONENT(HpBlockController);

void HpBlockController::KillBlock() {}
