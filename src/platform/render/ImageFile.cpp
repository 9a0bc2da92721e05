/*
 * Moves pixels between the tightly packed Image and SDL surfaces, for writing PNGs and reading
 * image files. Both directions use FormatFor, so 3 channels mean RGB bytes and 4 mean RGBA bytes
 * in memory order. Failures are logged with the path and reported as false.
 */
#include "platform/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/engine/Log.h"

namespace bv {

namespace {

Uint32 FormatFor(int channels) {
  return channels == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32;
}

}  // namespace

bool ImageFile::SavePng(const Image& image, const std::string& path) {
  // SDL is given only a pointer, so the buffer must hold every row: 10x10 with 3 channels needs
  // 300 bytes.
  if (image.width <= 0 || image.height <= 0 || (image.channels != 3 && image.channels != 4) ||
      image.pixels.size() < static_cast<size_t>(image.width) * image.height * image.channels) {
    BV_LOG(Warning, "render", "cannot save " << path << ": image is empty or malformed");
    return false;
  }
  // The surface borrows the image's pixels and freeing it leaves them alone; the const_cast holds
  // because saving only reads them.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(image.pixels.data()), image.width, image.height, image.channels * 8,
      image.width * image.channels, FormatFor(image.channels));
  if (!s) {
    BV_LOG(Warning, "render", "cannot save " << path << ": " << SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) BV_LOG(Warning, "render", "cannot save " << path << ": " << IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

bool ImageFile::Load(const std::string& path, Image& out, int channels) {
  if (channels != 3 && channels != 4) channels = 4;
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) {
    BV_LOG(Warning, "render", "cannot read image " << path << ": " << IMG_GetError());
    return false;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, FormatFor(channels), 0);
  SDL_FreeSurface(raw);
  if (!s) {
    BV_LOG(Warning, "render", "cannot convert image " << path << ": " << SDL_GetError());
    return false;
  }
  // Written only after the conversion succeeded, so a failed load leaves the caller's image as it
  // was.
  out.width = s->w;
  out.height = s->h;
  out.channels = channels;
  out.pixels.resize(static_cast<size_t>(s->w) * s->h * channels);
  SDL_LockSurface(s);
  // Copied row by row because SDL may pad rows: 5 RGB pixels take 15 bytes, but the pitch can be
  // 16.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(out.pixels.data() + static_cast<size_t>(y) * s->w * channels,
                static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                static_cast<size_t>(s->w) * channels);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return true;
}

}  // namespace bv
