#pragma once
#include <string>

#include "platform/engine/Behaviour.h"

// For buttons: loads a scene directly, with no loading screen, analytics or time-scale reset.
class GoToScene : public bv::Behaviour {
 public:
  // The scene a button bound to GoTo() goes to.
  std::string nameScene;

  void GoTo(const std::string& nameScene);
  void GoTo();

  void Fields(bv::FieldVisitor& v) override;
};
