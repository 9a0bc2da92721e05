/*
 * Stores colours as packed RGBA bytes, clamping floats on the way in and scaling bytes back on the
 * way out.
 */
#include "platform/kits/KitImage.h"

#include <algorithm>

namespace bv {
namespace {

// Adding 0.5 rounds to nearest, so 0.5 becomes 128 rather than 127.
std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

}  // namespace

PixelRect PixelRect::United(const PixelRect& o) const {
  // An empty rect must not count, or its corner at (0, 0) would stretch the union to the picture's
  // top left.
  if (Empty()) return o;
  if (o.Empty()) return *this;
  int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
  int x1 = std::max(x + width, o.x + o.width), y1 = std::max(y + height, o.y + o.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

KitImage::KitImage(int width_, int height_, Color fill)
    : width(width_ > 0 ? width_ : 0), height(height_ > 0 ? height_ : 0) {
  const std::uint8_t texel[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  bytes.resize(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 4) std::copy(texel, texel + 4, bytes.begin() + i);
}

void KitImage::SetPixel(int x, int y, Color c) {
  std::uint8_t* p = Pixel(x, y);
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

Color KitImage::GetPixel(int x, int y) const {
  const std::uint8_t* p = Pixel(x, y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace bv
