#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace bv {

class RectTransform;

// A scroll view: drags and the mouse wheel move the content rectangle inside the viewport
// (this object's rectangle when none is set), which clips it. Let go mid-swipe and the
// content glides on and slows down; pulled past an edge it stretches and springs back
// (Elastic) or stops at the edge (Clamped). Runs on real time, so it scrolls while paused.
// The content is expected to be a child of the viewport.
class ScrollRect : public Behaviour,
                   public PointerDownHandler,
                   public DragHandler,
                   public ScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  // Fraction of the speed left after one second of gliding.
  float decelerationRate = 0.135f;
  // Canvas units per wheel step.
  float scrollSensitivity = 60;
  UiEvent<Vector2> onValueChanged;

  // 0 shows the left (bottom) end of the content, 1 the right (top) end.
  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 n);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);
  Vector2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  RectTransform* View() const;
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  Vector2 ToViewLocal(Vector2 screen) const;
  // How far the content must move (after moving by delta) to sit inside the view.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentPosition(Vector2 p);

  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 velocity_;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 previousPosition_;
  bool hasPrevious_ = false;
};

}  // namespace bv
