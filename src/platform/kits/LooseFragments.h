#pragma once
#include <vector>

#include "platform/kits/CellRect.h"
#include "platform/kits/StampCut.h"

namespace bv {

class GroundMask;

// Finds the pieces of ground a cut has left hanging: solid pieces beside the cut that reach
// neither the bedrock nor the rest of the ground. Pieces smaller than the crumb sweeper's
// limit are its business; pieces that spread past the search margin count as still attached,
// so a stamp stays cheap on a large mask.
class LooseFragments {
 public:
  static std::vector<std::vector<CellPoint>> Find(const GroundMask& mask, const StampCut& cut,
                                                  int minCells, int margin);
};

}  // namespace bv
