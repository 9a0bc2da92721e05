/*
 * Reads the shared pause flag; without a pause controller nothing counts as paused.
 */
#include "player/PlayerPause.h"

#include "levels/PauseController.h"

bool PlayerPause::IsGlobalPause() {
  return PauseController::Instance && PauseController::Instance->isGlobalPause;
}
