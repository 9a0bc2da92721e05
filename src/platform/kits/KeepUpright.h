#pragma once
#include "platform/engine/Behaviour.h"

namespace bv {

// Holds its object level whatever it was spawned or parented with: smoke rises and dust
// settles straight down even where an effect is created at a shell's heading.
class KeepUpright final : public Behaviour {
 public:
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace bv
