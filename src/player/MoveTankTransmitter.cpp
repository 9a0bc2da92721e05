/*
 * Passes button events straight on to the shared movement controller, which holds the driving
 * state; while no controller is registered, a press or release does nothing.
 */
#include "player/MoveTankTransmitter.h"

#include "platform/engine/ComponentRegistry.h"
#include "player/MoveTanksController.h"

BV_COMPONENT(MoveTankTransmitter);
BV_METHOD(MoveTankTransmitter, Left);
BV_METHOD(MoveTankTransmitter, Right);
BV_METHOD(MoveTankTransmitter, Stop);

void MoveTankTransmitter::Left() {
  if (MoveTanksController::Instance) MoveTanksController::Instance->Left();
}
void MoveTankTransmitter::Right() {
  if (MoveTanksController::Instance) MoveTanksController::Instance->Right();
}
void MoveTankTransmitter::Stop() {
  if (MoveTanksController::Instance) MoveTanksController::Instance->Stop();
}
