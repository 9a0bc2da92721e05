/*
 * Quits the game when the button on the same object is pressed; without a Button there, Start
 * attaches nothing.
 */
#include "levels/MainScene.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"

BV_COMPONENT(MainScene);
BV_METHOD(MainScene, Exit);

void MainScene::Exit() {
  BV_LOG(Info, "levels", "quit from the main menu");
  bv::Engine::Quit();
}

void MainScene::Start() {
  if (auto* button = GetComponent<bv::Button>()) {
    // The listener tests this reference, so it does nothing once the component is gone.
    bv::Ref<MainScene> self = this;
    button->onClick.AddListener([self] {
      if (self) self->Exit();
    });
  }
}
