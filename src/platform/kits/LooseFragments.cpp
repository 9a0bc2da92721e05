/*
 * Flood fills the solid cells beside a cut to find groups that no longer hold on to anything. Find
 * clips a search area to the mask, then starts a fill at each unvisited solid neighbour of a cell
 * the cut did not keep. The fills share one seen grid, so no cell lands in two pieces.
 */
#include "platform/kits/LooseFragments.h"

#include <cstdint>

#include "platform/kits/GroundMask.h"

namespace bv {
namespace {
constexpr int kStepX[4] = {1, -1, 0, 0};
constexpr int kStepY[4] = {0, 0, 1, -1};
}  // namespace

std::vector<std::vector<CellPoint>> LooseFragments::Find(const GroundMask& mask,
                                                         const StampCut& cut, int minCells,
                                                         int margin) {
  std::vector<std::vector<CellPoint>> loose;
  if (cut.Empty()) return loose;
  CellRect area = cut.rect.Expanded(margin).Intersected(mask.AllCells());
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(area.Width()) * area.Height(), 0);
  auto seenAt = [&](int x, int y) -> std::uint8_t& {
    return seen[static_cast<std::size_t>(y - area.y0) * area.Width() + (x - area.x0)];
  };

  // The piece is its own queue: the loop indexes it because push_back may move the storage. An
  // attached piece is still filled to its end, so later seeds do not start on its remaining cells
  // and mistake them for a loose piece.
  auto flood = [&](int sx, int sy) {
    std::vector<CellPoint> piece{{sx, sy}};
    seenAt(sx, sy) = 1;
    bool attached = false;
    for (std::size_t i = 0; i < piece.size(); ++i) {
      if (mask.Cell(piece[i].x, piece[i].y) == GroundMask::Bedrock) attached = true;
      for (int d = 0; d < 4; ++d) {
        const int nx = piece[i].x + kStepX[d], ny = piece[i].y + kStepY[d];
        if (!mask.SolidCell(nx, ny)) continue;
        if (!area.Contains(nx, ny)) {
          attached = true;
          continue;
        }
        if (seenAt(nx, ny)) continue;
        seenAt(nx, ny) = 1;
        piece.push_back({nx, ny});
      }
    }
    if (!attached && static_cast<int>(piece.size()) >= minCells) loose.push_back(std::move(piece));
  };

  for (int y = cut.rect.y0; y < cut.rect.y1; ++y) {
    for (int x = cut.rect.x0; x < cut.rect.x1; ++x) {
      if (cut.At(x, y) == StampCut::Kept) continue;
      for (int d = 0; d < 4; ++d) {
        const int nx = x + kStepX[d], ny = y + kStepY[d];
        // The area test must come before seenAt, which indexes the grid without a range check.
        if (mask.SolidCell(nx, ny) && area.Contains(nx, ny) && !seenAt(nx, ny)) flood(nx, ny);
      }
    }
  }
  return loose;
}

}  // namespace bv
