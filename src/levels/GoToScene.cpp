/*
 * Loads a scene by name straight through the engine; the form without arguments passes on the name
 * held in nameScene.
 */
#include "levels/GoToScene.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneManager.h"

BV_COMPONENT(GoToScene);
BV_METHOD(GoToScene, GoTo);

void GoToScene::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("nameScene", nameScene);
}

void GoToScene::GoTo(const std::string& name) { bv::SceneManager::LoadScene(name); }

void GoToScene::GoTo() { GoTo(nameScene); }
