/*
 * Draws styled text by composing each distinct block into one white SDL texture and tinting it at
 * copy time. Draw builds a key, gets the block from the cache or RenderBlock, places it in the
 * box, then copies shadow, outline and fill in that order. The outline is a second block with its
 * own key. Layout and fonts come from the measurer, so measuring and drawing share one TextLayout,
 * and its runs last only until the next Build.
 */
#include "platform/render/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/render/Mesh.h"

namespace bv {

namespace {

float AlignFactor(TextAlign a) {
  return a == TextAlign::Left ? 0.0f : (a == TextAlign::Centre ? 0.5f : 1.0f);
}
float AlignFactor(TextVAlign a) {
  return a == TextVAlign::Top ? 0.0f : (a == TextVAlign::Middle ? 0.5f : 1.0f);
}

// Glyph boxes of neighbouring runs may overlap by a pixel of overhang; taking the larger
// coverage keeps both instead of letting the later box erase the earlier.
void MergeCoverage(SDL_Surface* src, SDL_Surface* dst, int dx, int dy) {
  for (int y = 0; y < src->h; ++y) {
    int ty = y + dy;
    if (ty < 0 || ty >= dst->h) continue;
    const Uint32* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                      static_cast<size_t>(y) * src->pitch);
    Uint32* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) +
                                          static_cast<size_t>(ty) * dst->pitch);
    for (int x = 0; x < src->w; ++x) {
      int tx = x + dx;
      if (tx < 0 || tx >= dst->w) continue;
      // Alpha is the top byte in ARGB8888. Coverage 0x40 over 0x80 changes nothing, while 0xC0
      // replaces it as 0xC0FFFFFF, keeping the colour white for tinting.
      Uint32 a = s[x] >> 24;
      if (a > (d[tx] >> 24)) d[tx] = (a << 24) | 0x00FFFFFFu;
    }
  }
}

}  // namespace

void TextRenderer::TextureFree::operator()(SDL_Texture* t) const {
  if (t) SDL_DestroyTexture(t);
}

TextRenderer::TextRenderer(SDL_Renderer* r) : renderer(r) {}

// The cached textures are destroyed here, so the SDL renderer must still exist at this point.
TextRenderer::~TextRenderer() { cache.Clear(); }

TextRenderer::Block TextRenderer::RenderBlock(const TextKey& key, float size, float scale) {
  TextLayout& layout = measurer.Layout();
  FontCache& fonts = measurer.Fonts();
  layout.Build(key.text, size, scale, key.bold, static_cast<float>(key.wrap),
               static_cast<TextAlign>(key.align), fonts);
  Block block;
  block.layoutWidth = layout.Width();
  block.layoutHeight = layout.Height();

  const int o = key.outline;
  const SDL_Color white{255, 255, 255, 255};
  // The bounds start as the layout box and grow to hold whatever reaches outside it. An outline of
  // 2 on a run at 0 gives minX -2, which becomes the texture's offset.
  int minX = 0, minY = 0;
  int maxX = static_cast<int>(std::ceil(layout.Width()));
  int maxY = static_cast<int>(std::ceil(layout.Height()));
  pieces.clear();
  std::string runText;
  for (const TextRun& run : layout.Runs()) {
    TTF_Font* font = fonts.Get(run.size, key.bold, o);
    if (!font) break;
    runText.assign(run.text);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, runText.c_str(), white);
    if (!s) continue;
    // MergeCoverage reads pixels as 32-bit values with alpha on top, so other formats are
    // converted first.
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
      SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(s);
      if (!c) continue;
      s = c;
    }
    // An outlined glyph surface has an extra margin of o pixels at its left and top. Moving it
    // back by o keeps the outline centred on the plain text.
    int x = static_cast<int>(std::lround(run.x)) - o, y = static_cast<int>(run.y) - o;
    pieces.push_back({s, x, y});
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x + s->w);
    maxY = std::max(maxY, y + s->h);
  }
  // The empty block still carries the layout size, and Get caches it, so the attempt is not
  // repeated on each draw.
  if (pieces.empty()) return block;

  SDL_Surface* canvas =
      SDL_CreateRGBSurfaceWithFormat(0, maxX - minX, maxY - minY, 32, SDL_PIXELFORMAT_ARGB8888);
  if (canvas) {
    // White with zero alpha lets any coverage win the merge.
    SDL_FillRect(canvas, nullptr, 0x00FFFFFFu);
    SDL_LockSurface(canvas);
    for (const Piece& p : pieces) {
      SDL_LockSurface(p.surface);
      MergeCoverage(p.surface, canvas, p.x - minX, p.y - minY);
      SDL_UnlockSurface(p.surface);
    }
    SDL_UnlockSurface(canvas);
    block.texture.reset(SDL_CreateTextureFromSurface(renderer, canvas));
    if (block.texture) {
      SDL_SetTextureBlendMode(block.texture.get(), SDL_BLENDMODE_BLEND);
      block.width = canvas->w;
      block.height = canvas->h;
      block.offsetX = minX;
      block.offsetY = minY;
    } else {
      BV_LOG(
          Warning, "render",
          "cannot make a " << canvas->w << "x" << canvas->h << " text texture: " << SDL_GetError());
    }
    SDL_FreeSurface(canvas);
  }
  for (const Piece& p : pieces) SDL_FreeSurface(p.surface);
  pieces.clear();
  return block;
}

// The pointer belongs to the cache, and a later Get that inserts may evict its block.
TextRenderer::Block* TextRenderer::Get(const TextKey& key, float size, float scale) {
  if (Block* hit = cache.Find(key)) return hit;
  Block block = RenderBlock(key, size, scale);
  // Four bytes per pixel plus a flat 256, so a block without a texture still counts: 100 by 20
  // costs 8256.
  size_t bytes = static_cast<size_t>(block.width) * block.height * 4 + 256;
  return &cache.Insert(key, std::move(block), bytes);
}

void TextRenderer::Blit(const Block& block, int x, int y, Color colour) {
  if (!block.texture || colour.a <= 0) return;
  Rgba8 c = Rgba8::From(colour);
  // The modulation multiplies white pixels into the wanted colour. It stays set on the texture, so
  // it has to be set again before each copy.
  SDL_SetTextureColorMod(block.texture.get(), c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(block.texture.get(), c.a);
  SDL_Rect dst{x + block.offsetX, y + block.offsetY, block.width, block.height};
  SDL_RenderCopy(renderer, block.texture.get(), nullptr, &dst);
}

void TextRenderer::Draw(std::string_view text, Rect box, const TextStyle& style, float scale) {
  if (text.empty() || !(style.size > 0)) return;
  TextKey key{
      text,       TextLayout::DeviceSize(style.size, scale),
      0,          style.wrapWidth > 0 ? static_cast<int>(std::lround(style.wrapWidth * scale)) : 0,
      style.bold, static_cast<int>(style.align)};
  Block* main = Get(key, style.size, scale);
  // The layout size is used, not the texture size, so overhang does not shift the text. Box x 10,
  // width 100, scale 2 and layout width 80 give 20 + 120 * 0.5 = 80 when centred.
  float x = box.x * scale + (box.width * scale - main->layoutWidth) * AlignFactor(style.align);
  float y = box.y * scale + (box.height * scale - main->layoutHeight) * AlignFactor(style.valign);
  int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(y));

  if (style.shadowColour.a > 0) {
    Blit(*main, ix + static_cast<int>(std::lround(style.shadowOffset.x * scale)),
         iy + static_cast<int>(std::lround(style.shadowOffset.y * scale)), style.shadowColour);
  }
  if (style.outlineWidth > 0 && style.outlineColour.a > 0) {
    TextKey outlined = key;
    // A visible outline is at least one device pixel wide, even when scaling would round it to
    // zero.
    outlined.outline = std::max(1, static_cast<int>(std::lround(style.outlineWidth * scale)));
    Block* edge = Get(outlined, style.size, scale);
    main = cache.Find(key);  // the outline insert may have pushed it out of a tiny cache
    Blit(*edge, ix, iy, style.outlineColour);
    // Rendering again may evict the outline's block, so edge must already have been drawn by now.
    if (!main) main = Get(key, style.size, scale);
  }
  Blit(*main, ix, iy, style.colour);
}

}  // namespace bv
