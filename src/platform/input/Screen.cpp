/*
 * Stores the drawing size, clamping each side separately: (0, 600) becomes (1, 600).
 */
#include "platform/input/Screen.h"

#include <algorithm>

namespace bv {

void Screen::SetSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

}  // namespace bv
