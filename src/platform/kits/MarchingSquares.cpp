#include "platform/kits/MarchingSquares.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/kits/GroundMask.h"

namespace bv {
namespace {

// Corner bits: bottom-left 1, bottom-right 2, top-right 4, top-left 8.
// Edges: 0 bottom, 1 right, 2 top, 3 left, each named by its mid point in square-local half
// cells, the square's centre at (0, 0).
constexpr LatticePoint kEdgeMid[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
constexpr LatticePoint kCorner[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

struct CaseSegments {
  int count = 0;
  std::array<std::array<int, 2>, 2> edges{};  // from edge, to edge
};

int CornerBetween(int edgeA, int edgeB) {
  // Edge k runs from corner k to corner k + 1; adjacent edges share one corner.
  if ((edgeA + 1) % 4 == edgeB) return edgeB;
  if ((edgeB + 1) % 4 == edgeA) return edgeA;
  return -1;
}

CaseSegments Orient(int mask, std::initializer_list<std::array<int, 2>> pairs) {
  CaseSegments c;
  for (auto pair : pairs) {
    int corner = CornerBetween(pair[0], pair[1]);
    if (corner < 0) corner = 0;
    bool solid = (mask >> corner) & 1;
    LatticePoint p = kEdgeMid[pair[0]], q = kEdgeMid[pair[1]], s = kCorner[corner];
    int cross = (q.x - p.x) * (s.y - p.y) - (q.y - p.y) * (s.x - p.x);
    // Solid goes on the left of the walk.
    if ((cross > 0) != solid) std::swap(pair[0], pair[1]);
    c.edges[c.count++] = pair;
  }
  return c;
}

std::array<CaseSegments, 16> BuildTable() {
  std::array<CaseSegments, 16> table{};
  for (int m = 1; m < 15; ++m) {
    if (m == 5) {
      table[m] = Orient(m, {{0, 3}, {1, 2}});
    } else if (m == 10) {
      table[m] = Orient(m, {{0, 1}, {2, 3}});
    } else {
      int found[2], n = 0;
      for (int e = 0; e < 4; ++e)
        if (((m >> e) & 1) != ((m >> ((e + 1) % 4)) & 1)) found[n++] = e;
      table[m] = Orient(m, {{found[0], found[1]}});
    }
  }
  return table;
}

const std::array<CaseSegments, 16>& Table() {
  static const std::array<CaseSegments, 16> table = BuildTable();
  return table;
}

int CaseOf(const GroundMask& mask, int i, int j) {
  return (mask.SolidCell(i - 1, j - 1) ? 1 : 0) | (mask.SolidCell(i, j - 1) ? 2 : 0) |
         (mask.SolidCell(i, j) ? 4 : 0) | (mask.SolidCell(i - 1, j) ? 8 : 0);
}

// Eight cells from p that are all solid (solid = 1) or all empty (solid = 0).
bool Uniform(const std::uint8_t* p, int solid) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  if (!solid) return w == 0;
  constexpr std::uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
  return ((w - ones) & ~w & highs) == 0;  // no zero byte
}

LatticePoint EdgePoint(int i, int j, int edge) {
  return {2 * i + kEdgeMid[edge].x, 2 * j + kEdgeMid[edge].y};
}

// The step of square (i, j) that leaves (forward) or reaches p, if it has one.
bool StepIn(const GroundMask& mask, int i, int j, LatticePoint p, bool forward, LatticePoint& out) {
  const CaseSegments& c = Table()[CaseOf(mask, i, j)];
  for (int s = 0; s < c.count; ++s) {
    LatticePoint from = EdgePoint(i, j, c.edges[s][0]), to = EdgePoint(i, j, c.edges[s][1]);
    if (forward && from == p) {
      out = to;
      return true;
    }
    if (!forward && to == p) {
      out = from;
      return true;
    }
  }
  return false;
}

bool Step(const GroundMask& mask, LatticePoint p, bool forward, LatticePoint& out) {
  // A point with odd x lies on a vertical square side shared by squares left and right of it;
  // one with odd y on a horizontal side shared by the squares below and above.
  // p.x - 1 (or p.y - 1) is even there, so the halving is exact for negative points too.
  if (p.x & 1) {
    int i = (p.x - 1) / 2, j = p.y / 2;
    return StepIn(mask, i, j, p, forward, out) || StepIn(mask, i + 1, j, p, forward, out);
  }
  int i = p.x / 2, j = (p.y - 1) / 2;
  return StepIn(mask, i, j, p, forward, out) || StepIn(mask, i, j + 1, p, forward, out);
}

}  // namespace

bool MarchingSquares::Next(const GroundMask& mask, LatticePoint p, LatticePoint& next) {
  return Step(mask, p, true, next);
}

bool MarchingSquares::Previous(const GroundMask& mask, LatticePoint p, LatticePoint& previous) {
  return Step(mask, p, false, previous);
}

void MarchingSquares::SharpenCorners(std::vector<LatticePoint>& points, bool closed) {
  int n = static_cast<int>(points.size());
  if (n < 6) return;
  auto at = [&](int k) -> LatticePoint { return points[((k % n) + n) % n]; };
  auto step = [&](int k) { return LatticePoint{at(k + 1).x - at(k).x, at(k + 1).y - at(k).y}; };
  auto straight = [](LatticePoint d) { return (d.x == 0) != (d.y == 0); };
  auto same = [](LatticePoint a, LatticePoint b) { return a == b; };

  std::vector<LatticePoint> out;
  out.reserve(points.size());
  std::vector<char> drop(points.size(), 0);
  std::vector<std::pair<int, LatticePoint>> corners;
  // Bevel from points[k] to points[k + 1], with runs before and after it.
  int first = closed ? 0 : 2, last = closed ? n : n - 3;
  for (int k = first; k < last; ++k) {
    LatticePoint before = step(k - 1), bevel = step(k), after = step(k + 1);
    if (!straight(before) || !straight(after) || std::abs(bevel.x) != 1 || std::abs(bevel.y) != 1)
      continue;
    if ((before.x == 0) == (after.x == 0)) continue;  // not a right angle
    if (!same(step(k - 2), before) || !same(step(k + 2), after)) continue;
    int b = ((k % n) + n) % n, c = (b + 1) % n;
    if (drop[b] || drop[c]) continue;
    LatticePoint corner =
        before.y == 0 ? LatticePoint{at(k + 1).x, at(k).y} : LatticePoint{at(k).x, at(k + 1).y};
    drop[b] = drop[c] = 1;
    corners.push_back({b, corner});
  }
  if (corners.empty()) return;
  std::vector<LatticePoint> replaced(points.size());
  std::vector<char> isCorner(points.size(), 0);
  for (auto& [b, corner] : corners) {
    replaced[b] = corner;
    isCorner[b] = 1;
  }
  for (int i = 0; i < n; ++i) {
    if (isCorner[i])
      out.push_back(replaced[i]);
    else if (!drop[i])
      out.push_back(points[i]);
  }
  points = std::move(out);
}

void MarchingSquares::Trace(const GroundMask& mask, CellRect squares, std::vector<Chain>& out) {
  out.clear();
  segments.clear();
  if (squares.Empty()) return;

  // Every point of this block has x in [2 x0 - 1, 2 x1 - 1] and likewise y.
  int baseX = 2 * squares.x0 - 1, baseY = 2 * squares.y0 - 1;
  int span = 2 * squares.Width() + 1, spanY = 2 * squares.Height() + 1;
  if (outgoing.size() < static_cast<std::size_t>(span) * spanY)
    outgoing.assign(static_cast<std::size_t>(span) * spanY, -1);
  auto slot = [&](LatticePoint p) {
    return static_cast<std::size_t>(p.y - baseY) * span + (p.x - baseX);
  };

  const auto& table = Table();
  int width = mask.Width();
  for (int j = squares.y0; j < squares.y1; ++j) {
    // Walk the two rows of cell centres once; each square hands its right corners on.
    const std::uint8_t* below = mask.Row(j - 1);
    const std::uint8_t* above = mask.Row(j);
    auto solid = [width](const std::uint8_t* row, int x) {
      return row && x >= 0 && x < width && row[x] != GroundMask::EmptyCell ? 1 : 0;
    };
    int bottomLeft = solid(below, squares.x0 - 1), topLeft = solid(above, squares.x0 - 1);
    for (int i = squares.x0; i < squares.x1; ++i) {
      // Most of a chunk is all ground or all air: hop over eight such squares at a time.
      while (below && above && bottomLeft == topLeft && i >= 0 && i + 8 <= width &&
             i + 8 <= squares.x1 && Uniform(below + i, bottomLeft) && Uniform(above + i, topLeft))
        i += 8;
      if (i >= squares.x1) break;
      int bottomRight = solid(below, i), topRight = solid(above, i);
      int index = bottomLeft | bottomRight << 1 | topRight << 2 | topLeft << 3;
      bottomLeft = bottomRight;
      topLeft = topRight;
      if (index == 0 || index == 15) continue;
      const CaseSegments& c = table[index];
      for (int s = 0; s < c.count; ++s) {
        Segment seg;
        seg.from = EdgePoint(i, j, c.edges[s][0]);
        seg.to = EdgePoint(i, j, c.edges[s][1]);
        outgoing[slot(seg.from)] = static_cast<int>(segments.size());
        segments.push_back(seg);
      }
    }
  }
  for (Segment& seg : segments) {
    LatticePoint t = seg.to;
    bool inside = t.x >= baseX && t.x < baseX + span && t.y >= baseY && t.y < baseY + spanY;
    seg.next = inside ? outgoing[slot(t)] : -1;
    if (seg.next >= 0 && !(segments[seg.next].from == t)) seg.next = -1;
  }
  for (const Segment& seg : segments)
    if (seg.next >= 0) segments[seg.next].hasPrevious = true;

  // Open pieces first: they start where the outline enters the block.
  for (std::size_t s = 0; s < segments.size(); ++s) {
    if (segments[s].hasPrevious) continue;
    Chain chain;
    chain.points.push_back(segments[s].from);
    for (int k = static_cast<int>(s); k >= 0; k = segments[k].next) {
      segments[k].used = true;
      chain.points.push_back(segments[k].to);
    }
    out.push_back(std::move(chain));
  }
  for (std::size_t s = 0; s < segments.size(); ++s) {
    if (segments[s].used) continue;
    Chain chain;
    chain.closed = true;
    for (int k = static_cast<int>(s); k >= 0 && !segments[k].used; k = segments[k].next) {
      segments[k].used = true;
      chain.points.push_back(segments[k].from);
    }
    out.push_back(std::move(chain));
  }
  for (const Segment& seg : segments) outgoing[slot(seg.from)] = -1;
}

}  // namespace bv
