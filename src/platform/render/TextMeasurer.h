#pragma once
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/render/FontCache.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextLru.h"

namespace bv {

// Text sizes without drawing anything: the UI asks every frame, so answers are cached.
class TextMeasurer {
 public:
  // Logical pixels in and out; scale is device pixels per logical pixel.
  Vector2 Measure(std::string_view text, float size, float scale, bool bold, float wrapWidth);

  FontCache& Fonts() { return fonts; }
  TextLayout& Layout() { return layout; }

 private:
  FontCache fonts;
  TextLayout layout;
  TextLru<Vector2> cache{1024, 1024};
};

}  // namespace bv
