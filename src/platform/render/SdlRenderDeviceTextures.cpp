// Texture creation and drawing for SdlRenderDevice.
#include <SDL.h>

#include <cmath>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/render/SdlTexture.h"

namespace bv {

// Returns null with a warning when the size or SDL rules the texture out. Texels are kept whenever
// the device draws into a surface, since Submit needs them to use SoftwareRasterizer.
std::shared_ptr<Texture> SdlRenderDevice::CreateTexture(int w, int h, const uint8_t* rgba) {
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
    BV_LOG(Warning, "render", "texture size " << w << "x" << h << " is not usable");
    return nullptr;
  }
  SDL_Texture* t =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!t) {
    BV_LOG(Warning, "render", "cannot make a " << w << "x" << h << " texture: " << SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  auto texture = std::make_shared<SdlTexture>(t, w, h, token, surface != nullptr);
  if (rgba) {
    texture->KeepTexels(0, 0, w, h, rgba, w * 4);
    SDL_UpdateTexture(t, nullptr, rgba, w * 4);
  } else {
    // A streaming texture starts with whatever memory it got.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
      // The pitch may exceed w * 4, so whole rows of pitch bytes are cleared. Kept texels need
      // nothing here, as the SdlTexture constructor zeroes them.
      std::memset(pixels, 0, static_cast<size_t>(pitch) * h);
      SDL_UnlockTexture(t);
    }
  }
  return texture;
}

std::shared_ptr<Texture> SdlRenderDevice::LoadTexture(const std::string& path) {
  Image image;
  if (!ImageFile::Load(path, image, 4)) return nullptr;
  return CreateTexture(image.width, image.height, image.pixels.data());
}

// Finds the SDL handle if the texture carries this device's live token; otherwise handle and
// result are both null and the callers skip the draw. The warning comes once per device, not once
// per draw.
const SdlTexture* SdlRenderDevice::Own(const Texture& texture, SDL_Texture*& handle) {
  auto* sdl = dynamic_cast<const SdlTexture*>(&texture);
  handle = sdl ? sdl->HandleFor(token.get()) : nullptr;
  if (!handle && !warnedForeignTexture) {
    BV_LOG(Warning, "render", "a texture from another render device was drawn; skipped");
    warnedForeignTexture = true;
  }
  return handle ? sdl : nullptr;
}

// Corners run top left, top right, bottom right, bottom left, to match the uv pairs. They arrive
// in logical units and are scaled to pixels here.
void SdlRenderDevice::TexturedQuad(const SdlTexture& texture, SDL_Texture* t,
                                   const Vector2 corners[4], Vector2 uv0, Vector2 uv1, Color tint) {
  Rgba8 c = Rgba8::From(tint);
  if (c.a == 0) return;
  // Clears the tint that an unrotated DrawTexture may have left on this handle; here the tint
  // travels in the vertex colours.
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  int i = mesh.Add(corners[0] * scale, c, uv0);
  mesh.Add(corners[1] * scale, c, {uv1.x, uv0.y});
  mesh.Add(corners[2] * scale, c, uv1);
  mesh.Add(corners[3] * scale, c, {uv0.x, uv1.y});
  mesh.Quad(i, i + 1, i + 2, i + 3);
  TexelSource texels = texture.Texels();
  Submit(t, texels.pixels ? &texels : nullptr);
}

void SdlRenderDevice::DrawTextureQuad(const Texture& texture, const Vector2 corners[4],
                                      const Rect* source, Color tint) {
  SDL_Texture* t = nullptr;
  const SdlTexture* own = Own(texture, t);
  if (!own) return;
  float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
  // In a 200 by 100 texture, a source at 50,20 of 100 by 40 gives uv 0.25,0.2 to 0.75,0.6.
  Rect s = source && source->width > 0 && source->height > 0 ? *source : Rect{0, 0, tw, th};
  TexturedQuad(*own, t, corners, {s.x / tw, s.y / th},
               {(s.x + s.width) / tw, (s.y + s.height) / th}, tint);
}

// Without rotation SDL copies the rectangle itself; otherwise the corners are turned and sent
// through TexturedQuad.
void SdlRenderDevice::DrawTexture(const Texture& texture, const TextureDraw& d) {
  SDL_Texture* t = nullptr;
  const SdlTexture* own = Own(texture, t);
  if (!own || (!clips.empty() && clips.back().w <= 0)) return;
  Rgba8 c = Rgba8::From(d.tint);
  if (c.a == 0) return;
  float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
  Rect s = d.source.width > 0 && d.source.height > 0 ? d.source : Rect{0, 0, tw, th};
  Rect r = d.dest;
  bool flipX = d.flipX, flipY = d.flipY;
  // A negative size mirrors: x 100 with width -40 becomes x 60 with width 40 and flipX toggled, so
  // a negative width and flipX cancel out.
  if (r.width < 0) {
    r.x += r.width;
    r.width = -r.width;
    flipX = !flipX;
  }
  if (r.height < 0) {
    r.y += r.height;
    r.height = -r.height;
    flipY = !flipY;
  }
  if (r.width == 0 || r.height == 0) return;

  if (std::fabs(d.rotation) < 1e-4f) {
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_Rect src{static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)),
                 static_cast<int>(std::lround(s.width)), static_cast<int>(std::lround(s.height))};
    SDL_FRect dst{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0)
      SDL_RenderCopyF(renderer, t, &src, &dst);
    else
      SDL_RenderCopyExF(renderer, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }

  Vector2 pivot{r.x + d.pivot.x * r.width, r.y + d.pivot.y * r.height};
  float rad = d.rotation * Mathf::Deg2Rad, cr = std::cos(rad), sr = std::sin(rad);
  Vector2 corners[4] = {
      {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  for (Vector2& p : corners) {
    // With y pointing down this turns clockwise: at 90 degrees a point 1 right of the pivot moves
    // to 1 below it.
    Vector2 rel = p - pivot;
    p = pivot + Vector2{rel.x * cr - rel.y * sr, rel.x * sr + rel.y * cr};
  }
  Vector2 uv0{s.x / tw, s.y / th}, uv1{(s.x + s.width) / tw, (s.y + s.height) / th};
  // Swapping texture coordinates mirrors the picture inside the turned rectangle and leaves the
  // corners alone.
  if (flipX) std::swap(uv0.x, uv1.x);
  if (flipY) std::swap(uv0.y, uv1.y);
  TexturedQuad(*own, t, corners, uv0, uv1, d.tint);
}

}  // namespace bv
