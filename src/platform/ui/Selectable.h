#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/ui/PointerHandlers.h"

namespace bv {

class Graphic;

// Base of the widgets a player presses. Tints its target graphic for the normal, hovered,
// pressed and disabled looks and shrinks its subtree a little while pressed, which reads as
// a physical push on a touch screen.
class Selectable : public Behaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // null: the graphic on this object
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.95f, 0.95f, 0.95f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.55f};
  float pressedScale = 0.94f;

  // Interactable, and no canvas group above says otherwise.
  bool IsInteractable() const;
  bool IsPressed() const;
  bool IsHighlighted() const { return pointerInside_ > 0; }

  // Draw-time: applies the look of the current state; returns the subtree's scale.
  float RefreshVisuals(float unscaledDt);

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect() override {}
  void OnDeselect() override {}
  void OnDisable() override;

  void Fields(FieldVisitor& v) override;

 protected:
  Graphic* Target() const;
  bool pointerDown_ = false;
  int pointerInside_ = 0;
  float visualScale_ = 1;
};

}  // namespace bv
