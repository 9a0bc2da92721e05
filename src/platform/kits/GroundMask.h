#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/kits/CellRect.h"
#include "platform/kits/KitImage.h"
#include "platform/kits/StampCut.h"
#include "platform/kits/StampShape.h"

namespace bv {

// Which parts of a ground sprite are solid: one byte per square cell, laid over the sprite in
// its local units with cell (0, 0) at the lower-left corner. A byte is 0 for empty, otherwise
// the material: 1 is the softest, 254 the hardest that still breaks, 255 is bedrock that no
// stamp cuts (keep a row of it under a level so shells cannot dig through the floor).
class GroundMask {
 public:
  static constexpr std::uint8_t EmptyCell = 0;
  static constexpr std::uint8_t Softest = 1;
  static constexpr std::uint8_t Hardest = 254;
  static constexpr std::uint8_t Bedrock = 255;

  GroundMask() = default;
  // width x height empty cells whose lower-left corner sits at origin.
  GroundMask(int width, int height, float cellSize, Vector2 origin);
  // Empty cells covering bounds, the last row and column rounded up.
  static GroundMask Covering(Rect bounds, float cellSize);

  // Solid where the cell centre lies inside the outline (even-odd, so a second ring is a hole).
  void FillPolygon(const std::vector<Vector2>& outline, std::uint8_t material = Softest);
  // Solid where the picture, stretched over the mask, is at least alphaThreshold opaque at the
  // cell centre. Other cells are left as they are.
  void FillFromAlpha(const KitImage& image, std::uint8_t alphaThreshold = 128,
                     std::uint8_t material = Softest);
  void FillRect(CellRect cells, std::uint8_t material);

  // Cuts shape, scaled to size (local units, full width and height) and turned by angleDegrees
  // counter-clockwise, out of the ground around centre. Hardness rule, with h = hardness
  // clamped to [0, 1] and m the cell's material as (byte - 1) / 253, per cell e = max(h, m):
  //   - the shape shrinks to (1 - 0.3 e) of its size, so harder ground loses less;
  //   - its edge wobbles by smooth noise of up to 0.06 e of its size, so harder ground breaks
  //     with a rougher rim; soft ground (e = 0) takes the shape exactly.
  // Solid crumbs of fewer than MinIslandCells() cells that the cut leaves floating are swept
  // away too. Returns what was emptied; the rect is empty when nothing changed.
  StampCut Stamp(Vector2 centre, const StampShape& shape, Vector2 size, float angleDegrees,
                 float hardness);

  bool IsSolid(Vector2 localPoint) const;
  // False outside the mask, so the mask reads as surrounded by air.
  bool SolidCell(int x, int y) const { return InBounds(x, y) && cells[Index(x, y)] != EmptyCell; }
  std::uint8_t Cell(int x, int y) const { return InBounds(x, y) ? cells[Index(x, y)] : EmptyCell; }
  void SetCell(int x, int y, std::uint8_t value);
  // The cells of row y, left to right; null outside the mask.
  const std::uint8_t* Row(int y) const {
    return y >= 0 && y < height ? cells.data() + static_cast<std::size_t>(y) * width : nullptr;
  }

  int Width() const { return width; }
  int Height() const { return height; }
  float CellSize() const { return cellSize; }
  Vector2 Origin() const { return origin; }
  Rect Bounds() const { return {origin.x, origin.y, width * cellSize, height * cellSize}; }
  CellRect AllCells() const { return {0, 0, width, height}; }
  bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Vector2 CellCentre(int x, int y) const;
  // The cell holding the point; it may lie outside the mask.
  void CellOf(Vector2 localPoint, int& x, int& y) const;
  // The cells an area touches, clipped to the mask.
  CellRect CellsTouching(Rect area) const;

  int MinIslandCells() const { return minIslandCells; }
  void SetMinIslandCells(int cellCount) { minIslandCells = cellCount; }

  // Every cell changed by fills and stamps since the last call, then forgets them.
  CellRect TakeDirty();

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }

  int width = 0;
  int height = 0;
  float cellSize = 0.05f;
  Vector2 origin;
  int minIslandCells = 32;
  std::vector<std::uint8_t> cells;
  CellRect dirty;
};

}  // namespace bv
