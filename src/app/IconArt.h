#pragma once
#include "platform/render/RenderTypes.h"

namespace bv {

// The game's icon, painted with the game's own shape builder and rasteriser: a tank on a hill
// lobbing a shell across an evening sky, on a rounded square. Used for the window and, at
// build time, for the desktop's icon files.
class IconArt {
 public:
  // RGBA, size x size pixels, transparent outside the rounded square.
  static Image Paint(int size);
};

}  // namespace bv
