#pragma once
#include "platform/engine/Behaviour.h"

// The battle screen's hit-point display of the player's tank: a fill bar and its text.
class HpPanel : public bv::Behaviour {
 public:
  static inline bv::Ref<HpPanel> Instance;

  bv::Ref<bv::GameObject> HpBar;
  bv::Ref<bv::GameObject> HpBarText;

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
};
