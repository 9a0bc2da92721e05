/*
 * Decides whether an object may be interacted with by walking up its parents until an enabled
 * group forbids it.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace bv {

BV_COMPONENT(CanvasGroup);

void CanvasGroup::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("alpha", alpha);
  v("interactable", interactable);
  v("blocksRaycasts", blocksRaycasts);
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* go) {
  // A null object skips the loop and counts as allowed.
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    auto* g = t->gameObject()->GetComponent<CanvasGroup>();
    if (g && g->enabled() && !g->interactable) return false;
  }
  return true;
}

}  // namespace bv
