#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace bv {
class Button;
}

// The two hold-to-drive buttons; on a keyboard the arrow keys and A/D hold them too, on a
// game controller the shoulder buttons and the d-pad.
class ButtonMoveController : public bv::Behaviour {
 public:
  static inline bool left = false;
  static inline bool right = false;

  // Optional: buttons wired here in code when the scene does not bind them itself.
  bv::Ref<bv::Button> leftButton;
  bv::Ref<bv::Button> rightButton;

  void Left();
  void Right();
  void Stop();

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
};
