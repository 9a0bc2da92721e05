/*
 * Colours a mask one pixel column at a time, walking down from the top and tracking how much solid
 * ground lies above the current pixel. That depth picks grass, earth or deep earth, while bedrock
 * gets its own colour whatever the depth. Noise comes from fixed seeds and pixel positions, so the
 * same mask, style and scale give the same picture.
 */
#include "platform/kits/GroundPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/FieldVisitor.h"
#include "platform/kits/GroundMask.h"

namespace bv {
namespace {

std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

float Unit(std::uint32_t h) { return (h & 0xffffff) / 16777216.0f; }

// Smooth 1D value noise in [0, 1).
float Noise1(float x, std::uint32_t seed) {
  // Floor rather than truncation keeps t in [0, 1) for negative x as well.
  float f = std::floor(x);
  float t = x - f;
  t = t * t * (3 - 2 * t);
  auto at = [seed](int i) {
    return Unit(Hash(static_cast<std::uint32_t>(i) * 0x9e3779b1U ^ seed));
  };
  int i = static_cast<int>(f);
  return at(i) + (at(i + 1) - at(i)) * t;
}

// Clamps t, so callers can pass ratios beyond 1 and simply reach b.
Color Mix(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// May push channels above 1; Byte clamps them when the pixel is stored.
Color Shade(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, 1}; }

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

}  // namespace

void GroundStyle::Fields(FieldVisitor& v) {
  v("grass", grass);
  v("grassLight", grassLight);
  v("grassDepth", grassDepth);
  v("earth", earth);
  v("deep", deep);
  v("deepDepth", deepDepth);
  v("rock", rock);
  v("grain", grain);
  v("strata", strata);
}

void GroundPainter::PictureSize(const GroundMask& mask, float pixelsPerUnit, int& width,
                                int& height) {
  Rect b = mask.Bounds();
  width = std::max(1, static_cast<int>(std::lround(b.width * pixelsPerUnit)));
  height = std::max(1, static_cast<int>(std::lround(b.height * pixelsPerUnit)));
}

KitImage GroundPainter::Paint(const GroundMask& mask, const GroundStyle& style,
                              float pixelsPerUnit) {
  int w = 0, h = 0;
  PictureSize(mask, pixelsPerUnit, w, h);
  KitImage image(w, h);
  // A mask without cells still yields a picture of at least one pixel, left fully transparent.
  if (mask.Width() <= 0 || mask.Height() <= 0) return image;
  Rect b = mask.Bounds();
  float unitsPerPixelX = b.width / w, unitsPerPixelY = b.height / h;
  // Columns form the outer loop because depth builds up from the pixel above.
  for (int px = 0; px < w; ++px) {
    int cx = std::min(mask.Width() - 1, static_cast<int>((px + 0.5f) / w * mask.Width()));
    float lx = b.x + (px + 0.5f) * unitsPerPixelX;
    // The grass band swells and thins along the hill so its lower edge is not a ruler line.
    float grassLimit = style.grassDepth * (0.7f + 0.6f * Noise1(lx * 1.3f, 11u));
    float strataShift = Noise1(lx * 0.15f, 23u) * 4.0f;
    float depth = 0.0f;
    for (int py = 0; py < h; ++py) {
      // Picture rows start at the top and mask rows at the bottom, so the scaled row is counted
      // back from the last one.
      int cy = mask.Height() - 1 -
               std::min(mask.Height() - 1, static_cast<int>((py + 0.5f) / h * mask.Height()));
      std::uint8_t cell = mask.Cell(cx, cy);
      if (cell == GroundMask::EmptyCell) {
        // Air resets the depth, so a cave floor grows grass just as the hilltop does.
        depth = 0.0f;
        continue;
      }
      float ly = b.y + b.height - (py + 0.5f) * unitsPerPixelY;
      Color c;
      if (cell == GroundMask::Bedrock) {
        c = Shade(style.rock, 0.9f + 0.2f * Noise1(lx * 2.0f + ly * 3.0f, 31u));
      } else if (depth < grassLimit) {
        float t = grassLimit > 0 ? depth / grassLimit : 1.0f;
        // The doubled t reaches full grass halfway down the band. At its lower end the soil blend
        // below approaches (1 - 0.8) * 2.5 = 0.5, half earth.
        c = Mix(style.grassLight, style.grass, t * 2.0f);
        // The last bit of the band goes over into the soil instead of stopping dead.
        if (t > 0.8f) c = Mix(c, style.earth, (t - 0.8f) * 2.5f);
      } else {
        float d = depth - grassLimit;
        c = Mix(style.earth, style.deep, style.deepDepth > 0 ? d / style.deepDepth : 1.0f);
        // Bands follow height, not depth, so they run across the hill regardless of its surface;
        // the shift, up to 4 radians, bends them slowly along x.
        float band = std::sin(ly * 2.2f + strataShift);
        c = Shade(c, 1.0f + style.strata * band);
      }
      float grain = (Unit(Hash(static_cast<std::uint32_t>(px) * 73856093U ^
                               static_cast<std::uint32_t>(py) * 19349663U)) -
                     0.5f) *
                    2.0f * style.grain;
      c = Shade(c, 1.0f + grain);
      std::uint8_t* p = image.Pixel(px, py);
      p[0] = Byte(c.r);
      p[1] = Byte(c.g);
      p[2] = Byte(c.b);
      p[3] = 255;
      // Added after painting, so the first solid pixel under air has depth 0. Bedrock counts
      // towards depth too.
      depth += unitsPerPixelY;
    }
  }
  return image;
}

}  // namespace bv
