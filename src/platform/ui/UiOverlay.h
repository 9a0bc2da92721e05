#pragma once

namespace bv {

class RectTransform;
class UiPainter;

// A widget that draws over its own children (a text field's caret).
class UiOverlay {
 public:
  virtual ~UiOverlay() = default;
  virtual void DrawOverlay(UiPainter& painter, const RectTransform& rt) = 0;
};

}  // namespace bv
