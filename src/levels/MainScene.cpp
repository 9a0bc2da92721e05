#include "levels/MainScene.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

BV_COMPONENT(MainScene);

void MainScene::Exit() {
  BV_LOG(Info, "levels", "quit from the main menu");
  bv::Engine::Quit();
}
