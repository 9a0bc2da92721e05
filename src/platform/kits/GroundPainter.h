#pragma once

#include "platform/engine/Math.h"
#include "platform/kits/KitImage.h"

namespace bv {

class FieldVisitor;
class GroundMask;

// How a ground sprite made from an outline is coloured: grass on every face open to the sky,
// earth under it that darkens with depth, a fine grain and faint strata so it never reads as
// a flat fill, and grey rock wherever the mask holds bedrock.
struct GroundStyle {
  Color grass{0.36f, 0.62f, 0.22f, 1};
  Color grassLight{0.55f, 0.78f, 0.30f, 1};
  float grassDepth = 0.3f;  // world units of grass under an open face
  Color earth{0.55f, 0.38f, 0.22f, 1};
  Color deep{0.30f, 0.19f, 0.11f, 1};
  float deepDepth = 6.0f;  // units below the surface where the earth is fully deep
  Color rock{0.33f, 0.32f, 0.33f, 1};
  float grain = 0.06f;   // per-pixel brightness noise
  float strata = 0.05f;  // strength of the wavy horizontal bands

  void Fields(FieldVisitor& v);
};

// Paints the picture a destructible sprite draws over its mask.
class GroundPainter {
 public:
  // Rows top first, pixelsPerUnit pixels per local unit over the mask's bounds (at least one
  // pixel). Empty cells are transparent.
  static KitImage Paint(const GroundMask& mask, const GroundStyle& style, float pixelsPerUnit);
  // The same picture's size, so callers can cap it before painting.
  static void PictureSize(const GroundMask& mask, float pixelsPerUnit, int& width, int& height);
};

}  // namespace bv
