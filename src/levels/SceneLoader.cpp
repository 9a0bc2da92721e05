#include "levels/SceneLoader.h"

#include "levels/SceneController.h"
#include "platform/engine/ComponentRegistry.h"

BV_COMPONENT(SceneLoader);

void SceneLoader::SceneLoad(const std::string& sceneName) {
  if (SceneController::Instance) SceneController::Instance->GoToScene(sceneName);
}
