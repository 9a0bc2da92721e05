#include "combat/BarellGasController.h"

#include "platform/engine/ComponentRegistry.h"

BV_COMPONENT(BarellGasController);

void BarellGasController::HitBarrels(int /*damage*/) {}
