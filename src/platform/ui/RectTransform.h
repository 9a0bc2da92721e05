#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SceneChanges.h"

namespace bv {

class Canvas;

// The rectangle of a user-interface object, next to its Transform. Anchors are fractions of
// the parent's rectangle; anchoredPosition is the pivot's offset from the anchor point and
// sizeDelta what the size adds to the anchors' span (both in canvas units: reference pixels).
// Layout keeps the Transform's local position at the pivot, so the Transform's world position
// is in screen pixels from the bottom-left, and tweens of the Transform move the rectangle.
class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const;
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 v) { Set(anchorMin_, v); }
  void SetAnchorMax(Vector2 v) { Set(anchorMax_, v); }
  void SetAnchors(Vector2 min, Vector2 max) {
    Set(anchorMin_, min);
    Set(anchorMax_, max);
  }
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v) { Set(sizeDelta_, v); }

  // The lower-left and upper-right corners' offsets from their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Makes the size along the axis this many units, whatever the anchors span.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in local units around the pivot, as of the last layout.
  Rect rect() const { return rect_; }
  // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector2 out[4]) const;
  // The screen-pixel box around the corners.
  Rect ScreenRect() const;
  Vector2 ScreenCentre() const;
  bool ContainsScreenPoint(Vector2 screen) const;

  RectTransform* parentRect() const;
  // The outermost canvas above (or on) this object; null outside any canvas.
  Canvas* rootCanvas() const;

  // Lays out the chain from the root canvas down to this rectangle now.
  void ForceUpdate();

  void Fields(FieldVisitor& v) override;

  // --- layout internals ---
  // Places this rectangle inside its parent's; adopts any move made to the Transform since.
  void LayoutIn(const Rect& parentRect);
  // For a root canvas: a rectangle of the given size around the pivot.
  void LayoutAsRoot(Vector2 size);

 private:
  void WriteLocalPosition();
  // A layout input changes: the layout is due again (only when the value really differs,
  // since layout groups set their children's anchors on every pass).
  static void Set(Vector2& field, Vector2 v) {
    if (field.x == v.x && field.y == v.y) return;  // exactly: Vector2's == allows a little
    field = v;
    SceneChanges::Note();
  }

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
  Vector2 pivot_{0.5f, 0.5f};

  Rect rect_;
  Vector2 anchorPoint_;  // the anchor reference in the parent's local space
  uint32_t writtenVersion_ = 0;
  bool laidOut_ = false;
};

}  // namespace bv
