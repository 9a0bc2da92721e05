/*
 * Lines children up in a row. FitSize sets the width to the padding, child widths and gaps;
 * Arrange adds up the same widths to align the row as a block, then walks a cursor from left to
 * right.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace bv {

BV_COMPONENT(HorizontalLayoutGroup);

void HorizontalLayoutGroup::Fields(FieldVisitor& v) {
  LayoutGroup::Fields(v);
  v("spacing", spacing);
  v("stretchChildren", stretchChildren);
}

void HorizontalLayoutGroup::FitSize(RectTransform& self) {
  if (!fitContent) return;
  float total = padding.left + padding.right;
  auto kids = Children(self);
  for (size_t i = 0; i < kids.size(); ++i) total += SizeOf(*kids[i]).x + (i ? spacing : 0);
  self.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, total);
}

void HorizontalLayoutGroup::Arrange(RectTransform& self) {
  auto kids = Children(self);
  Rect r = self.rect();
  float inner = r.height - padding.top - padding.bottom;
  float used = 0;
  for (size_t i = 0; i < kids.size(); ++i) used += SizeOf(*kids[i]).x + (i ? spacing : 0);
  Vector2 a = AnchorFraction(childAlignment);
  // Spare width is shared out by the alignment; a row wider than the space starts at the left
  // padding instead of moving further left.
  float x = padding.left + std::max(0.0f, r.width - padding.left - padding.right - used) * a.x;
  for (RectTransform* k : kids) {
    // Must come before SizeOf, whose height decides y.
    if (stretchChildren) k->SetSizeDelta({k->sizeDelta().x, inner});
    Vector2 s = SizeOf(*k);
    float y = padding.top + (inner - s.y) * (1 - a.y);
    Place(*k, x, y);
    x += s.x + spacing;
  }
}

}  // namespace bv
