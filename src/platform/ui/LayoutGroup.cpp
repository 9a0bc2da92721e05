/*
 * Shared helpers for layout groups: Children picks which objects take part, SizeOf measures them
 * and Place turns top-left, downward coordinates into an anchored position.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneChanges.h"
#include "platform/ui/RectTransform.h"

namespace bv {

void LayoutGroup::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  SceneChanges::Note();
  v("padding", padding);
  v("childAlignment", childAlignment);
  v("fitContent", fitContent);
}

std::vector<RectTransform*> LayoutGroup::Children(RectTransform& self) const {
  std::vector<RectTransform*> out;
  for (Transform* t : self.transform()->children()) {
    GameObject* go = t->gameObject();
    // Tests the child's own flag, not whether its parents are active.
    if (!go->activeSelf()) continue;
    if (auto* rt = go->GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

Vector2 LayoutGroup::SizeOf(const RectTransform& child) {
  // Children are anchored to a point, so their size is their sizeDelta.
  return child.sizeDelta();
}

void LayoutGroup::Place(RectTransform& child, float x, float y) {
  child.SetAnchors({0, 1}, {0, 1});
  Vector2 size = SizeOf(child);
  Vector2 p = child.pivot();
  // The position is the pivot's, so a 100 by 40 child with pivot 0.5 placed at (10, 20) gets (60,
  // -40).
  child.SetAnchoredPosition({x + p.x * size.x, -y - (1 - p.y) * size.y});
}

}  // namespace bv
