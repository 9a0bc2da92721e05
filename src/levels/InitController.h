#pragma once
#include "platform/engine/Behaviour.h"

// The start-up scene: the splash stays up three seconds, then the main menu loads.
class InitController : public bv::Behaviour {
 public:
  void Start() override;
};
