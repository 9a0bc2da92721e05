#pragma once
#include "platform/engine/Behaviour.h"

// Keeps its scene object (with the whole tree it belongs to) across scene changes.
class DontDestroy : public bv::Behaviour {
 public:
  void Awake() override;
};
