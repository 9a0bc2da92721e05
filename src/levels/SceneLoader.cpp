/*
 * Makes a button lead to the scene named in `sceneName`, through SceneController; a button whose
 * scene does not exist is switched off at the start, so the player cannot click it in vain.
 */
#include "levels/SceneLoader.h"

#include "levels/SceneController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"

BV_COMPONENT(SceneLoader);
BV_METHOD(SceneLoader, SceneLoad);

void SceneLoader::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("sceneName", sceneName);
}

void SceneLoader::SceneLoad(const std::string& name) {
  if (SceneController::Instance) SceneController::Instance->GoToScene(name);
}

void SceneLoader::SceneLoad() { SceneLoad(sceneName); }

void SceneLoader::Start() {
  auto* button = GetComponent<bv::Button>();
  // An empty name leaves the button as it is: still interactable, with no listener added here.
  if (!button || sceneName.empty()) return;
  if (!bv::SceneManager::SceneExists(sceneName)) {
    BV_LOG(Info, "levels",
           "'" << gameObject()->name << "' leads to " << sceneName << ", which is not built yet");
    button->interactable = false;
    return;
  }
  bv::Ref<SceneLoader> self = this;
  button->onClick.AddListener([self] {
    if (self) self->SceneLoad();
  });
}
