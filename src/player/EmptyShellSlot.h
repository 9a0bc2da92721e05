#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

// A battle entered with nothing to fire has no shell slot, so the bar shows one empty slot of
// the type the offer sells; tapping it brings the out-of-shells offer back. It goes away as
// soon as the bar has slots of its own.
class EmptyShellSlot : public bv::Behaviour {
 public:
  // A slot object (an ItemShell) that stands in while the bar is empty.
  bv::Ref<bv::GameObject> slot;

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

 private:
  void Refresh();
  bool filled = false;
};
