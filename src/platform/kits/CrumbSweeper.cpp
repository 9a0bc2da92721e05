/*
 * Flood-fills outward from the cells next to a cut and empties the pieces that turn out to be
 * small and unsupported. The status grid is shared by all floods of one sweep, so a piece reached
 * from several seeds is settled once. A flood stops at the first proof of support, and the cells
 * it had seen by then are marked anchored for later floods to run into.
 */
#include "platform/kits/CrumbSweeper.h"

#include <cstdint>

#include "platform/kits/GroundMask.h"

namespace bv {
namespace {

enum Status : std::uint8_t { Unknown = 0, Anchored = 1, Visiting = 2, Swept = 3 };

constexpr int kStepX[4] = {1, -1, 0, 0};
constexpr int kStepY[4] = {0, 0, 1, -1};

}  // namespace

std::vector<CellPoint> CrumbSweeper::Sweep(GroundMask& mask, const StampCut& cut, int minCells) {
  std::vector<CellPoint> swept;
  // A piece has at least one cell, so a limit of 1 or less can sweep nothing.
  if (cut.Empty() || minCells <= 1) return swept;

  // A piece that reaches past this margin has more than minCells cells, so anything outside
  // counts as anchored and the bookkeeping stays the size of the cut.
  CellRect area = cut.rect.Expanded(minCells + 1).Intersected(mask.AllCells());
  std::vector<std::uint8_t> status(static_cast<std::size_t>(area.Width()) * area.Height(), Unknown);
  auto statusAt = [&](int x, int y) -> std::uint8_t& {
    return status[static_cast<std::size_t>(y - area.y0) * area.Width() + (x - area.x0)];
  };

  std::vector<CellPoint> piece;
  auto flood = [&](int sx, int sy) {
    piece.clear();
    piece.push_back({sx, sy});
    statusAt(sx, sy) = Visiting;
    bool anchored = mask.Cell(sx, sy) == GroundMask::Bedrock;
    // The piece list doubles as the queue: cells appended below are visited by this same loop.
    for (std::size_t i = 0; i < piece.size() && !anchored; ++i) {
      for (int d = 0; d < 4 && !anchored; ++d) {
        int nx = piece[i].x + kStepX[d], ny = piece[i].y + kStepY[d];
        if (!mask.SolidCell(nx, ny)) continue;
        if (!area.Contains(nx, ny)) {
          anchored = true;
          break;
        }
        std::uint8_t& s = statusAt(nx, ny);
        // Meeting an anchored cell settles this piece too, since an earlier flood may have stopped
        // before reaching all of it.
        if (s == Anchored || mask.Cell(nx, ny) == GroundMask::Bedrock) {
          anchored = true;
        } else if (s == Unknown) {
          s = Visiting;
          piece.push_back({nx, ny});
          // With minCells at 32, a loose piece of 31 cells goes and one of 32 stays.
          if (static_cast<int>(piece.size()) >= minCells) anchored = true;
        }
      }
    }
    for (const CellPoint& c : piece) {
      statusAt(c.x, c.y) = anchored ? Anchored : Swept;
      if (!anchored) {
        mask.SetCell(c.x, c.y, GroundMask::EmptyCell);
        swept.push_back(c);
      }
    }
  };

  // Seeds: solid cells beside what the shape took.
  for (int y = cut.rect.y0; y < cut.rect.y1; ++y) {
    const std::uint8_t* reasons =
        &cut.reasons[static_cast<std::size_t>(y - cut.rect.y0) * cut.rect.Width()];
    for (int x = cut.rect.x0; x < cut.rect.x1; ++x) {
      if (reasons[x - cut.rect.x0] != StampCut::Shape) continue;
      for (int d = 0; d < 4; ++d) {
        int nx = x + kStepX[d], ny = y + kStepY[d];
        // Solidity is asked again for every neighbour because an earlier flood may have emptied
        // it.
        if (mask.SolidCell(nx, ny) && statusAt(nx, ny) == Unknown) flood(nx, ny);
      }
    }
  }
  return swept;
}

}  // namespace bv
