/*
 * Opens each font variant on first request and keeps it; the metric methods all reach it through
 * Get and fall back to fixed proportions of the size when Get gives null. The first file that
 * fails to open sets warned, and from then on Get returns null even for fonts already open. The
 * clock ticks once per lookup, so the lowest lastUse marks the font to close when the cache is
 * full.
 */
#include "platform/render/FontCache.h"

#include <SDL_ttf.h>

#include "platform/engine/Log.h"

namespace bv {

namespace {

std::string& Directory() {
  static std::string dir = BV_FONT_DIR;
  return dir;
}

// Enough open sizes for a scaled UI; past this the least used one is closed.
constexpr size_t kMaxFonts = 48;

// Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts once.
size_t CodePoints(std::string_view text) {
  size_t n = 0;
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

void FontCache::SetDirectory(const std::string& dir) { Directory() = dir; }

FontCache::FontCache() {
  ready = TTF_Init() == 0;
  if (!ready) BV_LOG(Warning, "render", "SDL_ttf did not start: " << TTF_GetError());
}

FontCache::~FontCache() {
  for (Entry& e : fonts) TTF_CloseFont(e.font);
  if (ready) TTF_Quit();
}

TTF_Font* FontCache::Get(int size, bool bold, int outline) {
  if (!ready || warned || size <= 0) return nullptr;
  ++clock;
  for (Entry& e : fonts) {
    if (e.size == size && e.bold == bold && e.outline == outline) {
      e.lastUse = clock;
      return e.font;
    }
  }
  std::string path = Directory() + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
  TTF_Font* font = TTF_OpenFont(path.c_str(), size);
  if (!font) {
    BV_LOG(Warning, "render",
           "cannot open font " << path << ": " << TTF_GetError() << "; text will not be drawn");
    warned = true;
    return nullptr;
  }
  // The outline is a setting of the opened font itself, which is why it is part of the lookup key.
  if (outline > 0) TTF_SetFontOutline(font, outline);
  if (fonts.size() >= kMaxFonts) {
    auto oldest = fonts.begin();
    for (auto it = fonts.begin(); it != fonts.end(); ++it)
      if (it->lastUse < oldest->lastUse) oldest = it;
    // Pointers Get returned earlier for this entry die here, so callers ask again rather than keep
    // one.
    TTF_CloseFont(oldest->font);
    fonts.erase(oldest);
  }
  fonts.push_back({size, outline, bold, font, clock});
  return font;
}

float FontCache::Width(std::string_view text, int size, bool bold) {
  TTF_Font* font = Get(size, bold);
  // Estimate without a font: 5 code points at size 20 give 0.55 * 100 = 55.
  if (!font) return 0.55f * static_cast<float>(size * CodePoints(text));
  // SDL_ttf needs a terminated string, which a string_view does not promise.
  scratch.assign(text);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, scratch.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

float FontCache::Ascent(int size, bool bold) {
  TTF_Font* font = Get(size, bold);
  return font ? static_cast<float>(TTF_FontAscent(font)) : 0.93f * size;
}

float FontCache::LineHeight(int size, bool bold) {
  TTF_Font* font = Get(size, bold);
  return font ? static_cast<float>(TTF_FontLineSkip(font)) : 1.17f * size;
}

}  // namespace bv
