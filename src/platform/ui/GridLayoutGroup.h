#pragma once
#include "platform/ui/LayoutGroup.h"

namespace bv {

// Children in equal cells, row by row from the top-left. constraintCount fixes the number of
// columns; 0 fits as many as the width allows. fitContent grows the height to the rows.
class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  int constraintCount = 0;

  int Columns(const RectTransform& self) const;
  void FitSize(RectTransform& self) override;
  void Arrange(RectTransform& self) override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace bv
