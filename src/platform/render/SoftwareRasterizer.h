#pragma once
#include <cstdint>

#include "platform/render/Mesh.h"

namespace bv {

// 32-bit ARGB pixels (SDL_PIXELFORMAT_ARGB8888), pitch in pixels.
struct PixelTarget {
  uint32_t* pixels = nullptr;
  int pitch = 0, width = 0, height = 0;
};

// Pixels [x0, x1) x [y0, y1) that may change.
struct PixelClip {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Texels in the same ARGB layout, rows packed; sampled at the nearest texel, edges clamped.
struct TexelSource {
  const uint32_t* pixels = nullptr;
  int width = 0, height = 0;
};

// Draws coloured (and optionally textured) triangles with sub-pixel precision and
// source-over blending, the way SDL blends. SDL's own software geometry snaps vertices to
// whole pixels, which ruins one-pixel feathers on thin slanted lines, and samples mirrored
// textures wrongly; the off-screen device draws its meshes through this instead. Pixel
// centres sit at +0.5 and shared edges follow the top-left rule, so a fan of translucent
// triangles blends every pixel once.
class SoftwareRasterizer {
 public:
  static void Draw(const Mesh& mesh, const PixelTarget& target, PixelClip clip,
                   const TexelSource* texture = nullptr);

 private:
  static void Triangle(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                       const PixelTarget& target, const PixelClip& clip,
                       const TexelSource* texture);
};

}  // namespace bv
