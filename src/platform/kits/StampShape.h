#pragma once
#include <cstdint>
#include <vector>

#include "platform/kits/KitImage.h"

namespace bv {

// The outline a stamp cuts: a circle (an ellipse once the stamp size is not square) or the
// alpha of a picture, such as a crater with a ragged rim. Shapes live in a unit square that
// the stamp scales to its size and rotates by its angle.
class StampShape {
 public:
  // The unit circle; this is also what a default-constructed shape cuts.
  static StampShape Circle() { return {}; }
  // Keeps a copy of the alpha channel; the picture may be dropped afterwards.
  static StampShape FromAlpha(const KitImage& image);

  bool IsCircle() const { return alphaWidth == 0; }
  // How much of the shape covers the point (u, v) of its unit square, u to the right and
  // v up, in [0, 1]; the cut takes what is at least one half. Outside the square it is 0.
  float Coverage(float u, float v) const;

 private:
  int alphaWidth = 0;
  int alphaHeight = 0;
  std::vector<std::uint8_t> alpha;
};

}  // namespace bv
