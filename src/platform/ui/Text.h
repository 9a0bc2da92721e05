#pragma once
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace bv {

// A label. fontSize and the <size=N> tags inside the text are canvas units, so text scales
// with the rest of the interface. An outline and a drop shadow keep it readable over the
// battlefield. Not a ray-cast target unless asked: labels should not swallow touches.
class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 36;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  // Long lines break at spaces to fit the rectangle's width.
  bool wrap = true;
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 0.8f};
  Color shadowColor{0, 0, 0, 0};
  Vector2 shadowOffset{2, -3};

  Text() { raycastTarget = false; }

  // The text with its size tags turned from canvas units into device pixels.
  static std::string ScaleSizeTags(const std::string& text, float scale);

  void Draw(UiPainter& painter, const RectTransform& rt) override;
  void Fields(FieldVisitor& v) override;

 private:
  // The last text as drawn, so an unchanged label is not rebuilt every frame.
  std::string drawnSource_, drawnText_;
  float drawnScale_ = 0;
};

}  // namespace bv
