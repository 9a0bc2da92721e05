#pragma once
#include "platform/engine/Behaviour.h"

namespace bv {
class RectTransform;
class ScrollRect;
}  // namespace bv

// The level map's scroll view: glides the map so that a given button comes into view.
class ScrollToSelected : public bv::Behaviour {
 public:
  static inline bv::Ref<ScrollToSelected> Instance;

  bv::Ref<bv::ScrollRect> scroll;

  void ChangePosition(bv::RectTransform* rt);

  void Awake() override;
};
