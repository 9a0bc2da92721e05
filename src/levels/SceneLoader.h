#pragma once
#include <string>

#include "platform/engine/Behaviour.h"

// For buttons: a scene change through the loading screen.
class SceneLoader : public bv::Behaviour {
 public:
  // The scene a button bound to SceneLoad() goes to.
  std::string sceneName;

  void SceneLoad(const std::string& sceneName);
  void SceneLoad();

  void Fields(bv::FieldVisitor& v) override;
  // A button on the same object is bound to SceneLoad(), or shown disabled while the scene
  // it leads to does not exist.
  void Start() override;
};
