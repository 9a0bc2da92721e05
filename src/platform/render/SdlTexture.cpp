#include "platform/render/SdlTexture.h"

#include <SDL.h>

#include "platform/engine/Log.h"

namespace bv {

SdlTexture::SdlTexture(SDL_Texture* t, int w, int h, std::weak_ptr<const void> owner)
    : Texture(w, h), texture(t), device(std::move(owner)) {}

SdlTexture::~SdlTexture() {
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
  SDL_Rect r{x, y, w, h};
  if (SDL_UpdateTexture(texture, &r, rgba, pitch > 0 ? pitch : w * 4) != 0) {
    BV_LOG(Warning, "render", "texture update failed: " << SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace bv
