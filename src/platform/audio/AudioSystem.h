#pragma once
#include "platform/engine/EngineSystem.h"

namespace bv {

// Drives the installed audio kit from the frame loop: delayed clips count game time,
// so they wait through the pause. An engine reset silences what the last world left.
class AudioSystem : public EngineSystem {
 public:
  void AfterUpdate(float dt, float unscaledDt) override;
  void Reset() override;
};

}  // namespace bv
