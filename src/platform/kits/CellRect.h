#pragma once
#include <algorithm>

namespace bv {

struct CellPoint {
  int x = 0, y = 0;
};

// A half-open block of mask cells [x0, x1) x [y0, y1); y counts up from the bottom row.
struct CellRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  int Width() const { return x1 - x0; }
  int Height() const { return y1 - y0; }
  bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }

  // The smallest rect holding both; an empty side is ignored.
  CellRect United(const CellRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  CellRect Intersected(const CellRect& o) const {
    CellRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.Empty() ? CellRect{} : r;
  }
  CellRect Expanded(int cells) const {
    return Empty() ? *this : CellRect{x0 - cells, y0 - cells, x1 + cells, y1 + cells};
  }
  void Include(int x, int y) { *this = United({x, y, x + 1, y + 1}); }
  bool operator==(const CellRect&) const = default;
};

}  // namespace bv
