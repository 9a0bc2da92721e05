#pragma once
#include <string>

#include "platform/engine/Behaviour.h"

// For buttons: loads a scene directly, with no loading screen, analytics or time-scale reset.
class GoToScene : public bv::Behaviour {
 public:
  void GoTo(const std::string& nameScene);
};
