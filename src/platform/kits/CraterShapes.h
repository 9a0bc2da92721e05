#pragma once
#include "platform/kits/KitImage.h"

namespace bv {

// Hole pictures drawn in code for the game's "stamps/craterN" shapes, so a shell leaves a
// ragged crater instead of a compass circle even with no picture files. Odd variants are
// rounder, even ones more broken, and every third one has cracks running out of the rim.
class CraterShapes {
 public:
  // White with the crater in the alpha; it fills most of the picture, centred.
  static KitImage Crater(int variant, int side = 96);
};

}  // namespace bv
