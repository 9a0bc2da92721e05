#pragma once
#include "platform/engine/Behaviour.h"

// An enemy's own hit-point bar over its tank. It shows the remaining share on the image or
// sprite it sits on, and stays level while the tank rocks about under it.
class HpBar : public bv::Behaviour {
 public:
  bool keepLevel = true;

  // The remaining share, 0 to 1, on whatever this object draws with.
  static void SetFill(bv::GameObject* bar, float fill);

  void Fields(bv::FieldVisitor& v) override;
  void LateUpdate() override;
};
