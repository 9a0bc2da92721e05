/*
 * Stacks children by keeping a running offset from the top edge. FitSize sets the group's own
 * height from its content, and Arrange then places the children within whatever height resulted.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace bv {

BV_COMPONENT(VerticalLayoutGroup);

void VerticalLayoutGroup::Fields(FieldVisitor& v) {
  LayoutGroup::Fields(v);
  v("spacing", spacing);
  v("stretchChildren", stretchChildren);
}

void VerticalLayoutGroup::FitSize(RectTransform& self) {
  if (!fitContent) return;
  float total = padding.top + padding.bottom;
  auto kids = Children(self);
  for (size_t i = 0; i < kids.size(); ++i) total += SizeOf(*kids[i]).y + (i ? spacing : 0);
  self.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, total);
}

void VerticalLayoutGroup::Arrange(RectTransform& self) {
  auto kids = Children(self);
  Rect r = self.rect();
  float inner = r.width - padding.left - padding.right;
  float used = 0;
  for (size_t i = 0; i < kids.size(); ++i) used += SizeOf(*kids[i]).y + (i ? spacing : 0);
  Vector2 a = AnchorFraction(childAlignment);
  // Spare height is shared out by the alignment. A height of 100 with paddings of 10 and 50 used
  // leaves 30, so a.y = 0.5 starts at 25. Overflowing content starts at the top padding.
  float y =
      padding.top + std::max(0.0f, r.height - padding.top - padding.bottom - used) * (1 - a.y);
  for (RectTransform* k : kids) {
    if (stretchChildren) k->SetSizeDelta({inner, k->sizeDelta().y});
    Vector2 s = SizeOf(*k);
    float x = padding.left + (inner - s.x) * a.x;
    Place(*k, x, y);
    y += s.y + spacing;
  }
}

}  // namespace bv
