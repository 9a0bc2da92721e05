#include "levels/GoToScene.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneManager.h"

BV_COMPONENT(GoToScene);

void GoToScene::GoTo(const std::string& nameScene) { bv::SceneManager::LoadScene(nameScene); }
