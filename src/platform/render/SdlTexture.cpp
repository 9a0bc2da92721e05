/*
 * Wraps an SDL texture whose lifetime is tied to its device through a weak token, and mirrors its
 * pixels in memory when asked to. Update writes both copies, so the two ways of drawing show the
 * same picture.
 */
#include "platform/render/SdlTexture.h"

#include <SDL.h>

#include "platform/engine/Log.h"

namespace bv {

SdlTexture::SdlTexture(SDL_Texture* t, int w, int h, std::weak_ptr<const void> owner,
                       bool keepTexels)
    : Texture(w, h), texture(t), device(std::move(owner)) {
  if (keepTexels) texels.assign(static_cast<size_t>(w) * h, 0);
}

// Packs RGBA bytes into ARGB words: 11 22 33 44 in hex becomes 0x44112233. A pitch of 0 or less
// means rows without padding.
void SdlTexture::KeepTexels(int x, int y, int w, int h, const uint8_t* rgba, int pitch) {
  if (texels.empty() || !rgba) return;
  if (pitch <= 0) pitch = w * 4;
  for (int row = 0; row < h; ++row) {
    const uint8_t* src = rgba + static_cast<size_t>(row) * pitch;
    uint32_t* dst = texels.data() + static_cast<size_t>(y + row) * Width() + x;
    for (int col = 0; col < w; ++col, src += 4)
      dst[col] =
          (uint32_t(src[3]) << 24) | (uint32_t(src[0]) << 16) | (uint32_t(src[1]) << 8) | src[2];
  }
}

SdlTexture::~SdlTexture() {
  // Once the token has expired, the renderer's end has freed the handle.
  if (!device.expired()) SDL_DestroyTexture(texture);
}

SDL_Texture* SdlTexture::HandleFor(const void* owner) const {
  auto alive = device.lock();
  return alive && alive.get() == owner ? texture : nullptr;
}

bool SdlTexture::Update(int x, int y, int w, int h, const uint8_t* rgba, int pitch) {
  if (!CheckUpdate(x, y, w, h, rgba)) return false;
  if (device.expired()) {
    BV_LOG(Warning, "render", "texture update after its renderer was closed");
    return false;
  }
  KeepTexels(x, y, w, h, rgba, pitch);
  SDL_Rect r{x, y, w, h};
  if (SDL_UpdateTexture(texture, &r, rgba, pitch > 0 ? pitch : w * 4) != 0) {
    BV_LOG(Warning, "render", "texture update failed: " << SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace bv
