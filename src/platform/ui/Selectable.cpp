/*
 * Turns pointer events into the look of a widget. The pointer handlers keep a pressed flag and a
 * count of pointers inside; RefreshVisuals reads them at draw time, tints the target graphic and
 * returns the eased scale. IsInteractable is asked again at each reading, so a widget disabled
 * mid-press stops counting as pressed without waiting for the release.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace bv {

void Selectable::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("interactable", interactable);
  v("targetGraphic", targetGraphic);
  v("normalColor", normalColor);
  v("highlightedColor", highlightedColor);
  v("pressedColor", pressedColor);
  v("disabledColor", disabledColor);
  v("pressedScale", pressedScale);
}

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::GroupsAllowInteraction(gameObject());
}

bool Selectable::IsPressed() const {
  return pointerDown_ && pointerInside_ > 0 && IsInteractable();
}

Graphic* Selectable::Target() const {
  if (Graphic* g = targetGraphic) return g;
  return GetComponent<Graphic>();
}

float Selectable::RefreshVisuals(float dt) {
  Color c = !IsInteractable() ? disabledColor
            : IsPressed()     ? pressedColor
            : IsHighlighted() ? highlightedColor
                              : normalColor;
  if (Graphic* g = Target()) g->SetTint(c);
  // A quick ease toward the pressed size: snappy, but not a jump.
  float want = IsPressed() ? pressedScale : 1.0f;
  // The share of the gap closed follows dt, so the ease looks alike at different frame rates: 1/60
  // s closes about 39%. A dt of zero or less jumps straight to the target.
  float k = dt > 0 ? 1.0f - std::exp(-dt * 30.0f) : 1.0f;
  visualScale_ += (want - visualScale_) * k;
  if (std::fabs(visualScale_ - want) < 1e-3f) visualScale_ = want;
  return visualScale_;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }

void Selectable::OnPointerEnter(PointerEventData&) { ++pointerInside_; }

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = std::max(0, pointerInside_ - 1);
}

// Cleared so that a press or hover held at this moment does not show when the widget is enabled
// again.
void Selectable::OnDisable() {
  pointerDown_ = false;
  pointerInside_ = 0;
  visualScale_ = 1;
}

}  // namespace bv
