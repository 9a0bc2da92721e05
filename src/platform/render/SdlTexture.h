#pragma once
#include <memory>

#include "platform/render/Texture.h"

struct SDL_Texture;

namespace bv {

// A streaming RGBA texture of an SdlRenderDevice. The device's token expires when its
// renderer goes, which frees the SDL texture; this one then draws and updates nothing.
class SdlTexture : public Texture {
 public:
  SdlTexture(SDL_Texture* texture, int w, int h, std::weak_ptr<const void> device);
  ~SdlTexture() override;
  bool Update(int x, int y, int w, int h, const uint8_t* rgba, int pitch = 0) override;

  // Null once the device is gone or when drawn by another device.
  SDL_Texture* HandleFor(const void* device) const;

 private:
  SDL_Texture* texture;
  std::weak_ptr<const void> device;
};

}  // namespace bv
