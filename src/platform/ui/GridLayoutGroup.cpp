/*
 * Lays children out in equal cells. FitSize derives the height from the row count and Arrange
 * sizes and places each child; both take the column count from Columns, so they agree on the rows
 * as long as the width stays the same.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace bv {

BV_COMPONENT(GridLayoutGroup);

void GridLayoutGroup::Fields(FieldVisitor& v) {
  LayoutGroup::Fields(v);
  v("cellSize", cellSize);
  v("spacing", spacing);
  v("constraintCount", constraintCount);
}

int GridLayoutGroup::Columns(const RectTransform& self) const {
  if (constraintCount > 0) return constraintCount;
  float inner = self.rect().width - padding.left - padding.right;
  float step = cellSize.x + spacing.x;
  // n columns need n cells but n - 1 gaps, so one gap is added before dividing: inner 320, cell
  // 100 and spacing 10 give 330 / 110 = 3. The small term keeps rounding from losing an exact fit.
  int n = step > 0 ? static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f)) : 1;
  return std::max(1, n);
}

void GridLayoutGroup::FitSize(RectTransform& self) {
  if (!fitContent) return;
  int n = static_cast<int>(Children(self).size());
  int cols = Columns(self);
  // Rounds up: 7 children in 3 columns make 3 rows, and no children make 0.
  int rows = (n + cols - 1) / cols;
  float h = padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  self.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, h);
}

void GridLayoutGroup::Arrange(RectTransform& self) {
  auto kids = Children(self);
  int cols = Columns(self);
  int n = static_cast<int>(kids.size());
  int rows = (n + cols - 1) / cols;
  Rect r = self.rect();
  float usedW = std::min(n, cols) * cellSize.x + std::max(0, std::min(n, cols) - 1) * spacing.x;
  float usedH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  Vector2 a = AnchorFraction(childAlignment);
  float x0 = padding.left + std::max(0.0f, r.width - padding.left - padding.right - usedW) * a.x;
  // Offsets run down from the top while the anchor fraction runs up, hence 1 - a.y. Cells that
  // overflow start at the padding.
  float y0 =
      padding.top + std::max(0.0f, r.height - padding.top - padding.bottom - usedH) * (1 - a.y);
  for (int i = 0; i < n; ++i) {
    kids[i]->SetSizeDelta(cellSize);
    Place(*kids[i], x0 + (i % cols) * (cellSize.x + spacing.x),
          y0 + (i / cols) * (cellSize.y + spacing.y));
  }
}

}  // namespace bv
