#pragma once
#include <vector>

#include "platform/kits/GroundChain.h"
#include "platform/physics/Collider2D.h"

namespace bv {

// The chains of one chunk of a destructible sprite's outline, in the sprite's local units.
// The sprite on the same object owns it and hands it new chains after a stamp; a point probe
// that lands on it asks the sprite's mask, since chains have no inside of their own.
class GroundChunkCollider2D final : public Collider2D {
 public:
  const std::vector<GroundChain>& chains() const { return chains_; }
  void SetChains(const std::vector<GroundChain>& chains);

  bool ContainsPoint(Vector2 worldPoint) const override;

 protected:
  void BuildShapes(ShapeBuilder& builder) const override;

 private:
  std::vector<GroundChain> chains_;
};

}  // namespace bv
