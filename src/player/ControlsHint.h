#pragma once
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace bv {
class Text;
}

// Until the first battle is won, a card at the top of the battle tells how to play: the
// touch scheme in use, the keys, and the pad's buttons when one is plugged in. It goes away
// after the first shot or a few seconds.
class ControlsHint : public bv::Behaviour {
 public:
  bv::Ref<bv::Text> label;
  float showSeconds = 12;
  // Won once, the hint is not needed any more.
  std::string firstLevel = "Level1-1";

  // The hint's lines for the current scheme and controllers.
  static std::string Describe(bool joystickScheme, bool padConnected);

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

 private:
  float shown = 0;
  bool padSeen = false;
  bool joystickSeen = true;
};
