#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/RenderTypes.h"
#include "platform/render/TextMeasurer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace bv {

// Draws text blocks with SDL2_ttf. A block is rendered once, white, into one texture and kept
// in a bounded LRU cache; drawing tints it, so an unchanged label costs a lookup and a copy.
class TextRenderer {
 public:
  explicit TextRenderer(SDL_Renderer* renderer);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // box in logical pixels; scale is device pixels per logical pixel.
  void Draw(std::string_view text, Rect box, const TextStyle& style, float scale);
  Vector2 Measure(std::string_view text, float size, float scale, bool bold, float wrapWidth) {
    return measurer.Measure(text, size, scale, bold, wrapWidth);
  }
  size_t CachedBlocks() const { return cache.Size(); }

 private:
  struct TextureFree {
    void operator()(SDL_Texture* t) const;
  };
  struct Block {
    std::unique_ptr<SDL_Texture, TextureFree> texture;
    int width = 0, height = 0;
    // Where the texture's top-left sits from the layout's top-left (outlines reach out).
    int offsetX = 0, offsetY = 0;
    float layoutWidth = 0, layoutHeight = 0;
  };
  struct Piece {
    SDL_Surface* surface;
    int x, y;
  };

  Block* Get(const TextKey& key, float size, float scale);
  Block RenderBlock(const TextKey& key, float size, float scale);
  void Blit(const Block& block, int x, int y, Color colour);

  SDL_Renderer* renderer;
  TextMeasurer measurer;
  TextLru<Block> cache{256, 48u << 20};
  std::vector<Piece> pieces;
};

}  // namespace bv
