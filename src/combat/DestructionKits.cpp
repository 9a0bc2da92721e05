/*
 * Forwards hole stamping and sprite explosions to the platform kits unless a replacement function
 * is installed. Each call looks at its own override first, so the two can be replaced separately,
 * and an override runs instead of the kit, not before it.
 */
#include "combat/DestructionKits.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/kits/DestructibleSprites.h"
#include "platform/kits/SpriteExploder.h"

namespace {
// Built on the first call, so an override can be set even while other static objects are still
// being constructed.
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
  bv::DestructibleSprites::StampAll(centre, size, angleDegrees, shape, hardness, layerMask);
}

void DestructionKits::Explode(bv::GameObject* target, int cuts, float force) {
  // Tested before the override, so a replacement never receives a null target either.
  if (!target) return;
  if (ExplodeOverride()) {
    ExplodeOverride()(target, cuts, force);
    return;
  }
  bv::SpriteExploder::Explode(target, cuts, force);
}

void DestructionKits::SetStampAll(StampAllFn fn) { StampOverride() = std::move(fn); }
void DestructionKits::SetExplode(ExplodeFn fn) { ExplodeOverride() = std::move(fn); }
