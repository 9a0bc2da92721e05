#pragma once
#include "platform/engine/Behaviour.h"

// A destructible block. For now only what shells and blasts call; shattering and its
// rewards come with the scenery.
class HpBlockController : public bv::Behaviour {
 public:
  void KillBlock();
};
