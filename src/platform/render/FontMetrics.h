#pragma once
#include <string_view>

namespace bv {

// Sizes of a font in device pixels, as text layout needs them.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual float Width(std::string_view text, int size, bool bold) = 0;
  virtual float Ascent(int size, bool bold) = 0;
  // Distance from one line's top to the next.
  virtual float LineHeight(int size, bool bold) = 0;
};

}  // namespace bv
