#pragma once
#include "platform/engine/EngineSystem.h"

namespace bv {

// Steps the physics world in the engine's fixed step and drops it on an engine reset. Added to
// the engine the first time anything touches physics.
class PhysicsSystem final : public EngineSystem {
 public:
  static void EnsureAdded();

  void FixedStep(float dt) override;
  void SceneUnloaded() override;
  void Reset() override;
};

}  // namespace bv
