#pragma once
#include "platform/engine/Behaviour.h"

// The main menu's garage button: the level map opens with the garage in front of it.
class GarageEntrance : public bv::Behaviour {
 public:
  void Enter();
  void Start() override;
};
