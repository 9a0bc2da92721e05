#pragma once
#include <cstdint>

namespace bv {

// Pixels the device can draw. Made by a RenderDevice; drawing it with another device draws
// nothing. RGBA bytes, rows top to bottom.
class Texture {
 public:
  virtual ~Texture() = default;
  int Width() const { return width; }
  int Height() const { return height; }
  // Replaces a sub-rectangle in place. pitch is bytes per source row (0: w * 4). False, with a
  // warning, when the rectangle leaves the texture or the pixels are missing.
  virtual bool Update(int x, int y, int w, int h, const uint8_t* rgba, int pitch = 0) = 0;

 protected:
  Texture(int w, int h) : width(w), height(h) {}
  bool CheckUpdate(int x, int y, int w, int h, const uint8_t* rgba) const;

 private:
  int width, height;
};

}  // namespace bv
