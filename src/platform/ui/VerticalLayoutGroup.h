#pragma once
#include "platform/ui/LayoutGroup.h"

namespace bv {

// Children in a column, top to bottom, spacing apart; aligned across by childAlignment.
// stretchChildren makes each as wide as the space inside the padding.
class VerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool stretchChildren = false;

  void FitSize(RectTransform& self) override;
  void Arrange(RectTransform& self) override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace bv
