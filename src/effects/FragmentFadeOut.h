#pragma once
#include "platform/engine/Behaviour.h"

// The battle's say on pieces of ground that break off: each gets a fade, and the small ones
// fade out and go after fadeSeconds while the big ones stay where they fall.
class FragmentFadeOut : public bv::Behaviour {
 public:
  float fadeSeconds = 3;

  void Fields(bv::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
};
