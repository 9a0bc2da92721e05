#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace bv {

// Pixels [x, x + width) x [y, y + height), row 0 at the top.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  PixelRect United(const PixelRect& o) const;
  bool operator==(const PixelRect&) const = default;
};

// An RGBA8 picture the kits read and write on the CPU: ground colour, stamp shapes, sprite
// alpha. Row 0 is the top row, as in the texture the renderer uploads it into.
class KitImage {
 public:
  KitImage() = default;
  KitImage(int width, int height, Color fill = Color(0, 0, 0, 0));

  int Width() const { return width; }
  int Height() const { return height; }
  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  // Four bytes r, g, b, a; the caller keeps (x, y) inside the image.
  std::uint8_t* Pixel(int x, int y) {
    return &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
  }
  const std::uint8_t* Pixel(int x, int y) const {
    return &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
  }
  std::uint8_t Alpha(int x, int y) const { return Pixel(x, y)[3]; }
  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;

  // Tightly packed rows, top first, for a texture upload.
  const std::vector<std::uint8_t>& Bytes() const { return bytes; }

 private:
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;
};

}  // namespace bv
