#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/TextAnchor.h"

namespace bv {

class RectTransform;

struct LayoutPadding {
  float left = 0, right = 0, top = 0, bottom = 0;
  void Fields(FieldVisitor& v) {
    v("left", left);
    v("right", right);
    v("top", top);
    v("bottom", bottom);
  }
};

// Places the active children of its object; children keep their own sizes. With
// fitContent the object grows or shrinks to hold them (scroll contents).
class LayoutGroup : public Behaviour {
 public:
  LayoutPadding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool fitContent = false;

  // Before the object's own layout: sizes it to its children when fitContent is on.
  virtual void FitSize(RectTransform& self) = 0;
  // After it: sets the children's anchors and positions.
  virtual void Arrange(RectTransform& self) = 0;

  void Fields(FieldVisitor& v) override;

 protected:
  // The children that take part, in sibling order.
  std::vector<RectTransform*> Children(RectTransform& self) const;
  // Hangs a child from the parent's top-left corner with its rectangle's top-left at
  // (x, -y) from there (y grows downwards, as lists are read).
  static void Place(RectTransform& child, float x, float y);
  static Vector2 SizeOf(const RectTransform& child);
};

}  // namespace bv
