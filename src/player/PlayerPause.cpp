#include "player/PlayerPause.h"

#if __has_include("levels/PauseController.h")
#include "levels/PauseController.h"
#define BV_HAS_PAUSE_CONTROLLER 1
#endif

bool PlayerPause::IsGlobalPause() {
#ifdef BV_HAS_PAUSE_CONTROLLER
  return PauseController::Instance && PauseController::Instance->isGlobalPause;
#else
  return false;
#endif
}
