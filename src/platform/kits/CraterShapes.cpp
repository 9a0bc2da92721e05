/*
 * Draws a crater as a closed curve around the picture's centre, giving the rim radius for a
 * direction, and sets each pixel's alpha by how far inside that curve it lies. The radius adds
 * slow waves, small teeth and, for some variants, narrow spikes to a base of 0.45 picture widths.
 * All random amounts are hashed from the variant, so the same variant and side give the same
 * picture.
 */
#include "platform/kits/CraterShapes.h"

#include <cmath>
#include <cstdint>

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

// Keeps the low 24 bits, which a float holds exactly, so the result is at least 0 and stays below
// 1.
float Unit(std::uint32_t h) { return (h & 0xffffff) / 16777216.0f; }

constexpr int kLobes = 8;
constexpr int kJags = 28;
constexpr int kCracks = 3;

}  // namespace

KitImage CraterShapes::Crater(int variant, int side) {
  side = side < 8 ? 8 : side;
  std::uint32_t seed = Hash(static_cast<std::uint32_t>(variant) * 0x9e3779b1U + 7u);
  bool ragged = variant % 2 == 0;
  bool cracked = variant % 3 == 0;
  float lobeAmp[kLobes], lobePhase[kLobes], jag[kJags], crackAt[kCracks];
  for (int k = 0; k < kLobes; ++k) {
    lobeAmp[k] = (ragged ? 0.045f : 0.025f) * Unit(Hash(seed + 2 * k)) / std::sqrt(k + 1.0f);
    lobePhase[k] = Unit(Hash(seed + 2 * k + 1)) * 2 * Mathf::PI;
  }
  for (int j = 0; j < kJags; ++j) jag[j] = Unit(Hash(seed ^ (0x51u + j)));
  for (int c = 0; c < kCracks; ++c) crackAt[c] = Unit(Hash(seed ^ (0xc7u + c))) * 2 * Mathf::PI;

  auto rim = [&](float theta) {
    float r = 0.45f;
    // Whole-number frequencies from 2 to 9 bring the waves back to their start after a full turn,
    // leaving no step in the rim.
    for (int k = 0; k < kLobes; ++k) r += lobeAmp[k] * std::sin((k + 2) * theta + lobePhase[k]);
    // Small teeth, eased between neighbours so the edge is broken but not noisy.
    float f = theta / (2 * Mathf::PI) * kJags;
    int i = static_cast<int>(std::floor(f));
    float t = f - i;
    t = t * t * (3 - 2 * t);
    // Wrapping the index eases tooth 27 into tooth 0 where the angle passes a full turn.
    float a = jag[((i % kJags) + kJags) % kJags], b = jag[(((i + 1) % kJags) + kJags) % kJags];
    r += (a + (b - a) * t - 0.5f) * (ragged ? 0.05f : 0.025f);
    if (cracked)
      for (float at : crackAt) {
        // The remainder is the shortest way round, so a crack near angle 0 also widens the rim
        // just below a full turn.
        float d = std::fabs(std::remainder(theta - at, 2 * Mathf::PI));
        if (d < 0.09f) r += 0.07f * (1.0f - d / 0.09f);
      }
    // The cap stays under half the picture width, so spikes do not run off the side.
    return r < 0.49f ? r : 0.49f;
  };

  KitImage image(side, side, Color(1, 1, 1, 0));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      float u = (x + 0.5f) / side - 0.5f, v = (y + 0.5f) / side - 0.5f;
      float r = std::sqrt(u * u + v * v);
      float theta = std::atan2(v, u);
      if (theta < 0) theta += 2 * Mathf::PI;
      float cover = (rim(theta) - r) * side + 0.5f;  // a one-pixel soft edge
      // A pixel centre exactly on the rim has cover 0.5 and gets alpha 128.
      image.Pixel(x, y)[3] = static_cast<std::uint8_t>(Mathf::Clamp01(cover) * 255.0f + 0.5f);
    }
  return image;
}

}  // namespace bv
