#pragma once
#include <vector>

#include "platform/engine/Math.h"
#include "platform/kits/GroundColour.h"
#include "platform/kits/GroundContours.h"
#include "platform/kits/GroundMask.h"
#include "platform/kits/StampShape.h"

namespace bv {

struct GroundSettings {
  float cellSize = 0.05f;
  int minIslandCells = 32;
  ContourSettings contours;
  ScorchSettings scorch;
};

// One destructible ground sprite: its mask, its picture and its collision outline kept in
// step. Everything is in the sprite's local units; the caller turns world points into local
// ones. After stamps, a collider owner asks TakeChangedChunks() and rebuilds the chains of
// just those chunks from Chains(id).
class DestructibleGround {
 public:
  DestructibleGround() = default;
  DestructibleGround(GroundMask mask, KitImage picture, GroundSettings settings = {});
  // The picture's alpha gives the solid part; the picture covers localRect.
  static DestructibleGround FromPicture(const KitImage& picture, Rect localRect,
                                        GroundSettings settings = {});
  // A filled outline over localRect, painted in one colour at one pixel per cell.
  static DestructibleGround FromOutline(const std::vector<Vector2>& outline, Rect localRect,
                                        Color fill, GroundSettings settings = {});

  // See GroundMask::Stamp for the shape, size, angle and hardness rules.
  StampCut Stamp(Vector2 centre, const StampShape& shape, Vector2 size, float angleDegrees,
                 float hardness);
  // Call after emptying cells of Mask() by hand: the outline is retraced and the picture
  // cleared over them.
  void Refresh();

  bool IsSolid(Vector2 localPoint) const { return mask.IsSolid(localPoint); }
  void Tint(Color tint) { colour.Tint(tint); }

  const GroundMask& Mask() const { return mask; }
  GroundMask& Mask() { return mask; }
  const GroundColour& Colour() const { return colour; }
  GroundColour& Colour() { return colour; }
  const GroundContours& Contours() const { return contours; }
  GroundContours& Contours() { return contours; }
  std::vector<int> TakeChangedChunks() { return contours.TakeChangedChunks(); }
  const std::vector<GroundChain>& Chains(int chunkId) const { return contours.Chains(chunkId); }

 private:
  GroundMask mask;
  GroundColour colour;
  GroundContours contours;
};

}  // namespace bv
