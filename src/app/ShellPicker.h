#pragma once

namespace bv {

class GameObject;

// Which of the HUD's shell slots the bot wants loaded for a target: the hardest-hitting kind
// against armour, the widest blast against soldiers in the open, and any kind with stock when
// the loaded one is spent. It reads what the slots show (kind, stock) and nothing else.
class ShellPicker {
 public:
  // The slot button to tap before firing at `target`, or null when the loaded kind will do.
  static GameObject* SlotToTap(GameObject* target);
};

}  // namespace bv
