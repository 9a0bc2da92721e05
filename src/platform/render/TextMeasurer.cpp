/*
 * Answers size queries in logical pixels by laying the text out in device pixels, caching that
 * result and dividing it by the scale.
 */
#include "platform/render/TextMeasurer.h"

#include <cmath>

namespace bv {

Vector2 TextMeasurer::Measure(std::string_view text, float size, float scale, bool bold,
                              float wrapWidth) {
  if (!(scale > 0)) scale = 1;
  TextKey key{text, TextLayout::DeviceSize(size, scale),
              0,    wrapWidth > 0 ? static_cast<int>(std::lround(wrapWidth * scale)) : 0,
              bold, 0};
  Vector2* hit = cache.Find(key);
  if (!hit) {
    layout.Build(text, size, scale, bold, static_cast<float>(key.wrap), TextAlign::Left, fonts);
    // Each entry costs 1, so both cache limits count entries.
    hit = &cache.Insert(key, {layout.Width(), layout.Height()}, 1);
  }
  return *hit / scale;
}

}  // namespace bv
