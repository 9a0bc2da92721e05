/*
 * Copies a picture's alpha into a byte grid and answers coverage queries from it by blending the
 * four nearest texels, or by a circle test when there is no grid.
 */
#include "platform/kits/StampShape.h"

#include <cmath>

namespace bv {

StampShape StampShape::FromAlpha(const KitImage& image) {
  StampShape shape;
  // An empty picture leaves alphaWidth at 0, so the result is not a blank stamp but a circle.
  if (image.Empty()) return shape;
  shape.alphaWidth = image.Width();
  shape.alphaHeight = image.Height();
  shape.alpha.resize(static_cast<std::size_t>(shape.alphaWidth) * shape.alphaHeight);
  for (int y = 0; y < shape.alphaHeight; ++y)
    for (int x = 0; x < shape.alphaWidth; ++x)
      shape.alpha[static_cast<std::size_t>(y) * shape.alphaWidth + x] = image.Alpha(x, y);
  return shape;
}

float StampShape::Coverage(float u, float v) const {
  if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) return 0.0f;
  if (IsCircle()) {
    float dx = u - 0.5f, dy = v - 0.5f;
    return dx * dx + dy * dy <= 0.25f ? 1.0f : 0.0f;
  }
  // Bilinear between texel centres; texels past the border read as clear so the cut never
  // ends in a straight line along the picture's edge.
  float fx = u * alphaWidth - 0.5f;
  // Row 0 is the top of the shape while v points up, hence the flip. With 4 rows, v = 1 gives fy =
  // -0.5, halfway between the clear row above and row 0, so an opaque top edge reads 0.5.
  float fy = (1.0f - v) * alphaHeight - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  auto at = [this](int x, int y) -> float {
    if (x < 0 || y < 0 || x >= alphaWidth || y >= alphaHeight) return 0.0f;
    return alpha[static_cast<std::size_t>(y) * alphaWidth + x] / 255.0f;
  };
  float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
  float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
  return top + (bottom - top) * ty;
}

}  // namespace bv
