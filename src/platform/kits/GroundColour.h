#pragma once
#include <vector>

#include "platform/engine/Math.h"
#include "platform/kits/KitImage.h"
#include "platform/kits/StampCut.h"

namespace bv {

class GroundMask;

struct ScorchSettings {
  Color colour{0.12f, 0.08f, 0.05f, 1.0f};
  float strength = 0.85f;  // how far the cells right at the hole go towards colour
  float rimCells = 3.0f;   // the scorch fades out over this many cells from the hole
};

// The drawn picture of a ground sprite, stretched over its mask (the two need not share a
// resolution). A stamp clears what it cut and scorches the ground left around the hole; only
// the pixels over the stamp's cells are touched, so the renderer re-uploads just those.
class GroundColour {
 public:
  GroundColour() = default;
  explicit GroundColour(KitImage image, ScorchSettings scorch = {});

  // Cut cells turn fully transparent; solid cells near the cells the shape took darken
  // towards the scorch colour. Swept crumbs go clear without a scorch of their own. An older
  // scorch is darkened again only by a new hole next to it.
  void ApplyCut(const GroundMask& mask, const StampCut& cut);

  const KitImage& Image() const { return image; }
  // The pixels changed since the last call, then forgets them.
  PixelRect TakeDirtyPixels();

  // A colour the renderer multiplies the whole sprite by (fades set its alpha each frame);
  // kept apart from the pixels so tinting costs nothing and loses nothing.
  void Tint(Color colour) { tint = colour; }
  Color TintColour() const { return tint; }

 private:
  KitImage image;
  ScorchSettings scorch;
  Color tint{1, 1, 1, 1};
  PixelRect dirty;
  std::vector<float> distance;  // scratch: cells from the nearest shape cut
};

}  // namespace bv
