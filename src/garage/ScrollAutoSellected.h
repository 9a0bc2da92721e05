#pragma once
#include "platform/engine/Behaviour.h"

namespace bv {
class RectTransform;
class ScrollRect;
}  // namespace bv

// Scrolls the tank list so that the equipped tank is in view.
class ScrollAutoSellected : public bv::Behaviour {
 public:
  static inline bv::Ref<ScrollAutoSellected> Instance;

  bv::Ref<bv::ScrollRect> scrollRect;
  bv::Ref<bv::RectTransform> contentPanel;

  void SnapTo(bv::RectTransform* target);

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
};
