#pragma once
#include <vector>

#include "platform/kits/CellRect.h"

namespace bv {

class GroundMask;

// Outline points sit on a lattice of half cells: (x, y) is the local point
// origin + (x, y) * cellSize / 2, so cell centres have odd coordinates and outline points have
// one odd and one even coordinate (the middle of the line between two cell centres).
struct LatticePoint {
  int x = 0, y = 0;
  bool operator==(const LatticePoint&) const = default;
};

// Marching squares over a mask. Square (i, j) has the centres of cells (i - 1 .. i, j - 1 .. j)
// as corners, so squares 0 .. Width() by 0 .. Height() close every outline, the mask edge
// included. Outlines keep the solid side on their left: outer boundaries run counter-clockwise
// and holes clockwise. Cells touching only at a corner are not joined.
class MarchingSquares {
 public:
  struct Chain {
    std::vector<LatticePoint> points;
    bool closed = false;  // a closed chain does not repeat its first point
  };

  // The outline inside the squares of a block; pieces that leave the block come out as open
  // chains ending on its border, where the neighbouring block's chains start and end on
  // exactly the same points. Reuses its buffers between calls.
  void Trace(const GroundMask& mask, CellRect squares, std::vector<Chain>& out);

  // Marching squares bevels every corner by half a cell. Where two straight runs of at least
  // two steps meet at a right angle over one bevel, the corner point comes back, so a block
  // keeps four corners and its full area. Ends of an open chain never move.
  static void SharpenCorners(std::vector<LatticePoint>& points, bool closed);

  // The outline point after (or before) p, found in whichever square holds that step.
  static bool Next(const GroundMask& mask, LatticePoint p, LatticePoint& next);
  static bool Previous(const GroundMask& mask, LatticePoint p, LatticePoint& previous);

 private:
  struct Segment {
    LatticePoint from, to;
    int next = -1;
    bool hasPrevious = false;
    bool used = false;
  };

  std::vector<Segment> segments;
  std::vector<int> outgoing;  // lattice slot of a segment start -> segment index
};

}  // namespace bv
