#pragma once
#include "platform/engine/Behaviour.h"

// A menu button that opens the settings screen of its scene.
class OpenSettings : public bv::Behaviour {
 public:
  void Open();
  void Start() override;
};
