/*
 * Asks the scene controller for the main menu with a three-second wait; without a controller it
 * logs an error and stays put.
 */
#include "levels/InitController.h"

#include "levels/SceneController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"

BV_COMPONENT(InitController);

void InitController::Start() {
  if (!SceneController::Instance) {
    BV_LOG(Error, "levels", "InitScene has no SceneController; the main menu cannot load");
    return;
  }
  SceneController::Instance->GoToScene("MainScene", 3);
}
