#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace bv {

class RectTransform;
class UiPainter;

// Something drawn in a user-interface rectangle. raycastTarget makes it catch pointers:
// it is what the ray cast hits and what blocks the world below it.
class Graphic : public Behaviour {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  // Multiplies the colour; widgets set it for their pressed and disabled looks.
  void SetTint(Color tint) { tint_ = tint; }
  Color tint() const { return tint_; }
  // The colour with the tint applied.
  Color DrawColour() const;

  // Draws into rt's screen rectangle.
  virtual void Draw(UiPainter& painter, const RectTransform& rt) = 0;
  // Whether a screen point counts as on this graphic (its rectangle by default).
  virtual bool HitTest(const RectTransform& rt, Vector2 screenPoint) const;

  void Fields(FieldVisitor& v) override;

 private:
  Color tint_{1, 1, 1, 1};
};

}  // namespace bv
