#pragma once
#include <memory>
#include <vector>

#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/Texture.h"

struct SDL_Texture;

namespace bv {

// A streaming RGBA texture of an SdlRenderDevice. The device's token expires when its
// renderer goes, which frees the SDL texture; this one then draws and updates nothing.
// Off screen it also keeps its texels, which the software rasterizer samples.
class SdlTexture : public Texture {
 public:
  SdlTexture(SDL_Texture* texture, int w, int h, std::weak_ptr<const void> device, bool keepTexels);
  ~SdlTexture() override;
  bool Update(int x, int y, int w, int h, const uint8_t* rgba, int pitch = 0) override;

  // Null once the device is gone or when drawn by another device.
  SDL_Texture* HandleFor(const void* device) const;
  // Empty unless the texels are kept.
  TexelSource Texels() const {
    return {texels.empty() ? nullptr : texels.data(), Width(), Height()};
  }
  // Copies RGBA rows into the kept texels (nothing when they are not kept).
  void KeepTexels(int x, int y, int w, int h, const uint8_t* rgba, int pitch);

 private:
  SDL_Texture* texture;
  std::weak_ptr<const void> device;
  std::vector<uint32_t> texels;
};

}  // namespace bv
