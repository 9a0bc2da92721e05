#pragma once
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace bv {

class RectTransform;

// A value between minValue and maxValue, set by pressing or dragging along its track. The
// value is always clamped into the range and, with wholeNumbers, rounded (halves to even).
// The fill follows it: a filled image gets the fill amount, any other fill rectangle is
// stretched by its anchors; the handle slides along.
class Slider : public Selectable, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  // Notifies onValueChanged when the clamped value differs from the current one.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  // Changing the range or the rounding re-clamps the value (and notifies if it moves).
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool on);

  void OnPointerDown(PointerEventData& e) override;
  bool UseDragThreshold() const override { return false; }
  void OnDrag(PointerEventData& e) override;

  void Awake() override;
  void OnAttach() override;
  void Fields(FieldVisitor& v) override;

 private:
  float Clamped(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void FollowPointer(Vector2 screen);
  bool Horizontal() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  }
  bool Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  }

  float minValue_ = 0, maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace bv
