#pragma once
#include <vector>

#include "platform/kits/CellRect.h"
#include "platform/kits/StampCut.h"

namespace bv {

class GroundMask;

// Clears the small solid bits a cut leaves floating: a few cells hanging in the air look like
// noise, cost chain vertices and give a wheel something odd to catch on. Only pieces touching
// the cut are looked at, and the search around each gives up as soon as it has seen more than
// the limit, so a stamp stays cheap on a large mask.
class CrumbSweeper {
 public:
  // Empties every 4-connected solid piece beside a Shape cell of cut that has fewer than
  // minCells cells and no bedrock, and returns the cells it emptied.
  static std::vector<CellPoint> Sweep(GroundMask& mask, const StampCut& cut, int minCells);
};

}  // namespace bv
