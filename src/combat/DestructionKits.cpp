#include "combat/DestructionKits.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

#if __has_include("platform/kits/DestructibleSprites.h")
#include "platform/kits/DestructibleSprites.h"
#define BV_HAS_DESTRUCTIBLE_SPRITES 1
#endif
#if __has_include("platform/kits/SpriteExploder.h")
#include "platform/kits/SpriteExploder.h"
#define BV_HAS_SPRITE_EXPLODER 1
#endif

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
#ifdef BV_HAS_DESTRUCTIBLE_SPRITES
  bv::DestructibleSprites::StampAll(centre, size, angleDegrees, shape, hardness, layerMask);
#else
  BV_LOG(Debug, "combat", "no destructible ground to stamp at " << centre.x << ", " << centre.y);
#endif
}

void DestructionKits::Explode(bv::GameObject* target, int cuts, float force) {
  if (!target) return;
  if (ExplodeOverride()) {
    ExplodeOverride()(target, cuts, force);
    return;
  }
#ifdef BV_HAS_SPRITE_EXPLODER
  bv::SpriteExploder::Explode(target, cuts, force);
#else
  BV_LOG(
      Debug, "combat",
      "no sprite slicer for " << target->name << " (" << cuts << " cuts, force " << force << ")");
#endif
}

void DestructionKits::SetStampAll(StampAllFn fn) { StampOverride() = std::move(fn); }
void DestructionKits::SetExplode(ExplodeFn fn) { ExplodeOverride() = std::move(fn); }
