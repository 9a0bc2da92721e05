#pragma once
// Physics-internal: included by physics sources only.
#include <array>
#include <cstdint>

#include "platform/engine/Math.h"

namespace bv {

// Project-wide physics settings; they outlive the world and go back to their defaults on an
// engine reset.
struct PhysicsSettings {
  Vector2 gravity{0, -9.81f};
  std::array<uint32_t, 32> ignoreMask{};  // bit b of row a: layers a and b do not touch
  bool queriesHitTriggers = true;
  bool queriesStartInColliders = true;

  static PhysicsSettings& Get() {
    static PhysicsSettings s;
    return s;
  }
  bool Ignored(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (ignoreMask[a] >> b) & 1u;
  }
};

}  // namespace bv
