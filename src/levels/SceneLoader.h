#pragma once
#include <string>

#include "platform/engine/Behaviour.h"

// For buttons: a scene change through the loading screen.
class SceneLoader : public bv::Behaviour {
 public:
  void SceneLoad(const std::string& sceneName);
};
