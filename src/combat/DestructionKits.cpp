#include "combat/DestructionKits.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {
DestructionKits::StampAllFn& StampOverride() {
  static DestructionKits::StampAllFn fn;
  return fn;
}
DestructionKits::ExplodeFn& ExplodeOverride() {
  static DestructionKits::ExplodeFn fn;
  return fn;
}
}  // namespace

void DestructionKits::StampAll(bv::Vector2 centre, bv::Vector2 size, float angleDegrees,
                               const std::string& shape, float hardness, unsigned layerMask) {
  if (StampOverride()) {
    StampOverride()(centre, size, angleDegrees, shape, hardness, layerMask);
    return;
  }
  BV_LOG(Debug, "combat", "no destructible ground to stamp at " << centre.x << ", " << centre.y);
}

void DestructionKits::Explode(bv::GameObject* target, int cuts, float force) {
  if (!target) return;
  if (ExplodeOverride()) {
    ExplodeOverride()(target, cuts, force);
    return;
  }
  BV_LOG(Debug, "combat", "no sprite slicer for " << target->name);
}

void DestructionKits::SetStampAll(StampAllFn fn) { StampOverride() = std::move(fn); }
void DestructionKits::SetExplode(ExplodeFn fn) { ExplodeOverride() = std::move(fn); }
