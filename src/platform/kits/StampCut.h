#pragma once
#include <cstdint>
#include <vector>

#include "platform/kits/CellRect.h"

namespace bv {

// What one stamp took out of a mask: the rect holding every emptied cell and, per cell of
// that rect, why it went. The colour image scorches around Shape cells only.
struct StampCut {
  enum Reason : std::uint8_t { Kept = 0, Shape = 1, Crumb = 2 };

  CellRect rect;
  std::vector<std::uint8_t> reasons;  // rect.Width() * rect.Height(), rows from rect.y0 up

  bool Empty() const { return rect.Empty(); }
  std::uint8_t At(int x, int y) const {
    if (!rect.Contains(x, y)) return Kept;
    return reasons[static_cast<std::size_t>(y - rect.y0) * rect.Width() + (x - rect.x0)];
  }
};

}  // namespace bv
