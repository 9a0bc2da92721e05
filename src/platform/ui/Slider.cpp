/*
 * Keeps a number in a range and mirrors it in the fill and the handle. A press or drag becomes a
 * fraction of the track, then a value, and goes through Set, which clamps, stores, updates the
 * visuals and, on request, notifies, in that order, so handlers find the new state in place.
 * Loaded values skip Set: OnAttach clamps without notifying and Awake places the visuals.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace bv {

BV_COMPONENT(Slider);

void Slider::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("direction", direction);
  v("minValue", minValue_);
  v("maxValue", maxValue_);
  v("wholeNumbers", wholeNumbers_);
  v("value", value_);
  v("fillRect", fillRect);
  v("handleRect", handleRect);
  v("onValueChanged", onValueChanged.calls);
}

void Slider::OnAttach() { value_ = Clamped(value_); }

void Slider::Awake() { UpdateVisuals(); }

float Slider::Clamped(float v) const {
  // An inverted range collapses to minValue, which keeps lo <= hi for Clamp.
  float lo = minValue_, hi = std::max(minValue_, maxValue_);
  // A stored NaN would differ even from itself, so Set could not recognise an unchanged value.
  if (std::isnan(v)) v = lo;
  v = Mathf::Clamp(v, lo, hi);
  // Halves go to the even neighbour, as the engine's rounding does elsewhere.
  if (wholeNumbers_) v = std::nearbyint(v);
  return v;
}

void Slider::Set(float v, bool notify) {
  v = Clamped(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.0f;
}

void Slider::SetNormalizedValue(float n) {
  SetValue(minValue_ + (maxValue_ - minValue_) * Mathf::Clamp01(n));
}

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, true);
  // Set returns early if the value still fits, yet its fraction has moved: at 0.5, widening 0..1
  // to 0..2 takes it from 0.5 to 0.25.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  float lo = Reversed() ? 1 - n : 0, hi = Reversed() ? 1 : n;
  if (RectTransform* fill = fillRect) {
    auto* image = fill->GetComponent<UiImage>();
    // A filled image gets the unmirrored fraction; the end it grows from is set by its own
    // fillOrigin, not by direction.
    if (image && image->fillMethod != UiImage::FillMethod::None) {
      image->SetFillAmount(n);
    } else if (Horizontal()) {
      fill->SetAnchors({lo, 0}, {hi, 1});
    } else {
      fill->SetAnchors({0, lo}, {1, hi});
    }
  }
  if (RectTransform* handle = handleRect) {
    float at = Reversed() ? 1 - n : n;
    if (Horizontal())
      handle->SetAnchors({at, 0}, {at, 1});
    else
      handle->SetAnchors({0, at}, {1, at});
  }
}

void Slider::FollowPointer(Vector2 screen) {
  // The track is the area the handle or the fill moves in.
  RectTransform* track = nullptr;
  if (RectTransform* h = handleRect) track = h->parentRect();
  if (!track)
    if (RectTransform* f = fillRect) track = f->parentRect();
  if (!track) track = GetComponent<RectTransform>();
  if (!track) return;
  Rect r = track->ScreenRect();
  float t = Horizontal() ? (r.width > 0 ? (screen.x - r.x) / r.width : 0)
                         : (r.height > 0 ? (screen.y - r.y) / r.height : 0);
  t = Mathf::Clamp01(t);
  // RightToLeft on a track from x 100, 200 wide, pressed at 150: t is 0.25, mirrored to 0.75, so a
  // 0..10 slider gets 7.5, or 8 with wholeNumbers.
  SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) FollowPointer(e.position);
}

}  // namespace bv
