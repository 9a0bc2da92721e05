#pragma once
#include "platform/engine/Behaviour.h"

// On the tappable parts of a level button: which button they belong to.
class LevelNavigationToParent : public bv::Behaviour {
 public:
  bv::Ref<bv::GameObject> parent;

  void Fields(bv::FieldVisitor& v) override;
  // An unset parent means the part is the button itself.
  void Awake() override;
};
