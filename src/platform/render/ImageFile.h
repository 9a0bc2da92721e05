#pragma once
#include <string>

#include "platform/render/RenderTypes.h"

namespace bv {

// PNG files through SDL_image.
class ImageFile {
 public:
  static bool SavePng(const Image& image, const std::string& path);
  // Any format SDL_image reads, converted to 3 or 4 channels.
  static bool Load(const std::string& path, Image& out, int channels = 4);
};

}  // namespace bv
