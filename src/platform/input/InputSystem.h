#pragma once
#include "platform/engine/EngineSystem.h"

namespace bv {

// Applies the queued input at the very start of each frame. Registered with the engine when
// the program starts, so every build reads input without further wiring.
class InputSystem final : public EngineSystem {
 public:
  static constexpr int kOrder = -1000;
  int Order() const override { return kOrder; }
  void Input() override;
  void Reset() override;
};

}  // namespace bv
