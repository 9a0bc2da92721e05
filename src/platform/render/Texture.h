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
  // Changes with every update and differs between any two textures ever made, so a drawn
  // frame can tell whether a texture still holds what it drew.
  uint64_t Revision() const { return revision; }

 protected:
  Texture(int w, int h) : width(w), height(h), revision(NextRevision()) {}
  // Checks the rectangle; a good one counts as a change of the pixels.
  bool CheckUpdate(int x, int y, int w, int h, const uint8_t* rgba);

 private:
  static uint64_t NextRevision();
  int width, height;
  uint64_t revision;
};

}  // namespace bv
