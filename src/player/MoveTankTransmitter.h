#pragma once
#include "platform/engine/Behaviour.h"

// For buttons that send one event per press and one per release.
class MoveTankTransmitter : public bv::Behaviour {
 public:
  void Left();
  void Right();
  void Stop();
};
