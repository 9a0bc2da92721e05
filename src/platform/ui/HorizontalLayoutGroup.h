#pragma once
#include "platform/ui/LayoutGroup.h"

namespace bv {

// Children in a row, left to right, spacing apart; aligned across by childAlignment.
// stretchChildren makes each as tall as the space inside the padding.
class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool stretchChildren = false;

  void FitSize(RectTransform& self) override;
  void Arrange(RectTransform& self) override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace bv
