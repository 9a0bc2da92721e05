#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace bv {

enum class LineCap { Butt, Round };
enum class TextAlign { Left, Centre, Right };
enum class TextVAlign { Top, Middle, Bottom };

// How a text is drawn. Sizes are in pixels; the size tag <size=N> overrides size inside a line.
struct TextStyle {
  float size = 24;
  Color colour{1, 1, 1, 1};
  bool bold = false;
  TextAlign align = TextAlign::Left;
  TextVAlign valign = TextVAlign::Top;
  // Lines longer than this break at spaces; 0 keeps every line whole.
  float wrapWidth = 0;
  // An outline of this many pixels around every glyph; 0 for none.
  float outlineWidth = 0;
  Color outlineColour{0, 0, 0, 1};
  // A copy of the text under it, this far off; drawn when the colour has alpha.
  Vector2 shadowOffset{2, 2};
  Color shadowColour{0, 0, 0, 0};
};

// One placement of a texture. The destination is where the source part lands before the
// rotation about the pivot.
struct TextureDraw {
  Rect dest;
  // Degrees, clockwise on the screen (y points down).
  float rotation = 0;
  // The pivot as a fraction of dest, from its top-left corner.
  Vector2 pivot{0.5f, 0.5f};
  // Multiplies every texel, alpha included.
  Color tint{1, 1, 1, 1};
  // In texels; a zero size means the whole texture.
  Rect source;
  bool flipX = false, flipY = false;
};

// Pixels read back from a frame, rows top to bottom, 3 (RGB) or 4 (RGBA) bytes each.
struct Image {
  int width = 0, height = 0, channels = 4;
  std::vector<uint8_t> pixels;

  const uint8_t* At(int x, int y) const {
    return pixels.data() + (static_cast<size_t>(y) * width + x) * channels;
  }
  uint8_t* At(int x, int y) {
    return pixels.data() + (static_cast<size_t>(y) * width + x) * channels;
  }
  bool Empty() const { return pixels.empty(); }
};

}  // namespace bv
