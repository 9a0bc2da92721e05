#pragma once
#include "platform/engine/Behaviour.h"

namespace bv {

class GameObject;

// Fades a whole subtree and can switch off its interaction or its ray casts in one place
// (panels sliding in and out).
class CanvasGroup final : public Behaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // False when an enabled group at or above the object turns interaction off.
  static bool GroupsAllowInteraction(const GameObject* go);

  void Fields(FieldVisitor& v) override;
};

}  // namespace bv
