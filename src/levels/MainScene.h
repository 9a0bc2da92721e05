#pragma once
#include "platform/engine/Behaviour.h"

// The main menu's quit button.
class MainScene : public bv::Behaviour {
 public:
  void Exit();
  // Binds a button on the same object.
  void Start() override;
};
