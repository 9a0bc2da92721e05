#pragma once
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bv {

// Walks user-interface trees: the layout pass, and the back-to-front order shared by
// drawing and ray casts (canvases by sorting order, then each tree depth first with later
// siblings over earlier ones). Walks allocate nothing, so an idle frame stays free.
class UiTree {
 public:
  // Lays out every active root canvas.
  static void LayoutAll();
  // The same, unless nothing a layout depends on changed since the last pass: no scene
  // change (see SceneChanges), the same screen and the same canvas scales.
  static void LayoutAllIfChanged();
  // Passes of LayoutAll so far (a still interface adds none).
  static uint64_t Passes();
  // Lays out the chain from the root canvas down to rt (and what layout groups on the way
  // decide for it).
  static void LayoutChain(RectTransform* rt);

  // Visits the active objects under every drawn canvas back to front: enter(go, rt) may
  // return false to skip the object and its subtree; leave(go, rt) runs after the children
  // of an entered object.
  template <class Enter, class Leave>
  static void Walk(Enter&& enter, Leave&& leave) {
    Canvas::SortByOrder();
    const auto& all = Canvas::All();
    // By index: a handler may add canvases while a walk is under way.
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i]->IsDrawn()) WalkObject(all[i]->gameObject(), enter, leave);
  }
  template <class Enter, class Leave>
  static void WalkObject(GameObject* go, Enter& enter, Leave& leave) {
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt || !enter(go, rt)) return;
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) {
      GameObject* child = t->GetChild(i)->gameObject();
      if (child->activeSelf()) WalkObject(child, enter, leave);
    }
    leave(go, rt);
  }

 private:
  static void LayoutChildren(RectTransform* parent);
};

}  // namespace bv
