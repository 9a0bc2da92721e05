#pragma once
#include <functional>

namespace bv {

class GameObject;
class RectTransform;

// Walks user-interface trees: the layout pass, and the back-to-front order shared by
// drawing and ray casts (canvases by sorting order, then each tree depth first with later
// siblings over earlier ones).
class UiTree {
 public:
  // Lays out every active root canvas.
  static void LayoutAll();
  // Lays out the chain from the root canvas down to rt (and what layout groups on the way
  // decide for it).
  static void LayoutChain(RectTransform* rt);

  // Visits the active objects under every drawn canvas in back-to-front order. enter may
  // return false to skip an object's subtree; leave runs after its children.
  struct Visitor {
    std::function<bool(GameObject*, RectTransform*)> enter;
    std::function<void(GameObject*, RectTransform*)> leave;
  };
  static void Walk(const Visitor& visitor);
  // The same for one object's subtree.
  static void WalkObject(GameObject* go, const Visitor& visitor);

 private:
  static void LayoutChildren(RectTransform* parent);
};

}  // namespace bv
