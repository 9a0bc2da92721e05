/*
 * Holds one chunk's outline chains and turns them into physics chains on request, while point
 * probes go to the sprite on the same object.
 */
#include "platform/kits/GroundChunkCollider2D.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/kits/DestructibleSprite.h"
#include "platform/physics/ShapeBuilder.h"

namespace bv {

// Registered so a copy of a live ground can be made; the copy's sprite refills it.
BV_COMPONENT(GroundChunkCollider2D);

void GroundChunkCollider2D::SetChains(const std::vector<GroundChain>& chains) {
  // The comparison covers ghost points too, so a changed neighbour still triggers a rebuild.
  if (chains == chains_) return;
  chains_ = chains;
  ShapeChanged();
}

bool GroundChunkCollider2D::ContainsPoint(Vector2 worldPoint) const {
  const DestructibleSprite* sprite = GetComponent<DestructibleSprite>();
  return sprite && sprite->IsSolidAt(worldPoint);
}

void GroundChunkCollider2D::BuildShapes(ShapeBuilder& builder) const {
  for (const GroundChain& chain : chains_) {
    if (chain.closed) {
      // A loop needs three points and an open chain two; shorter ones are skipped.
      if (chain.points.size() >= 3) builder.AddChain(chain.points, true);
    } else if (chain.points.size() >= 2) {
      builder.AddChain(chain.points, false, &chain.ghostPrevious, &chain.ghostNext);
    }
  }
}

}  // namespace bv
