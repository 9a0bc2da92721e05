/*
 * Supplies what drawn interface elements share: the visited fields, a colour multiplied with the
 * tint channel by channel, and a rectangle hit test.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/RectTransform.h"

namespace bv {

void Graphic::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("color", color);
  v("raycastTarget", raycastTarget);
}

Color Graphic::DrawColour() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

bool Graphic::HitTest(const RectTransform& rt, Vector2 screenPoint) const {
  return rt.ContainsScreenPoint(screenPoint);
}

}  // namespace bv
