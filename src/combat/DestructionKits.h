#pragma once
#include <functional>
#include <string>

#include "platform/engine/Math.h"

namespace bv {
class GameObject;
}

// The two destruction kits as combat reaches them: stamp a hole into every destructible
// sprite, and blow a sprite apart. Everything that punches or slices goes through here, so
// a test can watch the calls and the kits can change without touching the rules.
class DestructionKits {
 public:
  using StampAllFn =
      std::function<void(bv::Vector2 centre, bv::Vector2 size, float angleDegrees,
                         const std::string& shape, float hardness, unsigned layerMask)>;
  using ExplodeFn = std::function<void(bv::GameObject* target, int cuts, float force)>;

  static void StampAll(bv::Vector2 centre, bv::Vector2 size, float angleDegrees,
                       const std::string& shape, float hardness, unsigned layerMask);
  static void Explode(bv::GameObject* target, int cuts, float force);

  // An empty function goes back to the kits themselves.
  static void SetStampAll(StampAllFn fn);
  static void SetExplode(ExplodeFn fn);
};
