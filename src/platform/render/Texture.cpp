/*
 * Numbers texture contents and checks update rectangles against the texture's size.
 */
#include "platform/render/Texture.h"

#include <atomic>

#include "platform/engine/Log.h"

namespace bv {

uint64_t Texture::NextRevision() {
  // One atomic counter serves all textures, so numbers stay distinct even across threads.
  static std::atomic<uint64_t> next{1};
  return next++;
}

bool Texture::CheckUpdate(int x, int y, int w, int h, const uint8_t* rgba) {
  if (!rgba) {
    BV_LOG(Warning, "render", "texture update without pixels");
    return false;
  }
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width || y + h > height) {
    BV_LOG(Warning, "render",
           "texture update " << w << "x" << h << " at " << x << "," << y << " leaves the " << width
                             << "x" << height << " texture");
    return false;
  }
  // Reached only after both checks, so a rejected update leaves the revision unchanged.
  revision = NextRevision();
  return true;
}

}  // namespace bv
