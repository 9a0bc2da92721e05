/*
 * Draws a label by converting its canvas-unit settings to device pixels and handing one styled
 * string to the render device. Sizes written inside the string need the same conversion, so
 * ScaleSizeTags rewrites them, and Draw keeps that result until the text or the scale changes. The
 * box and the style are worked out afresh on each draw.
 */
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdlib>

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

namespace bv {

BV_COMPONENT(Text);

void Text::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v("text", text);
  v("fontSize", fontSize);
  v("bold", bold);
  v("alignment", alignment);
  v("wrap", wrap);
  v("outlineWidth", outlineWidth);
  v("outlineColor", outlineColor);
  v("shadowColor", shadowColor);
  v("shadowOffset", shadowOffset);
}

std::string Text::ScaleSizeTags(const std::string& s, float scale) {
  static const std::string open = "<size=";
  if (s.find(open) == std::string::npos) return s;
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    size_t at = s.find(open, i);
    if (at == std::string::npos) {
      out.append(s, i, std::string::npos);
      break;
    }
    out.append(s, i, at - i);
    size_t num = at + open.size();
    size_t close = s.find('>', num);
    char* end = nullptr;
    double n = close == std::string::npos ? 0 : std::strtod(s.c_str() + num, &end);
    // The number must run right up to the bracket. The last test catches an empty size, where
    // strtod reads nothing and end equals close as well.
    if (close == std::string::npos || end != s.c_str() + close || close == num) {
      // Not a tag we understand: the device shows it as text.
      out.append(open);
      // Resuming just past the opening keeps the search from finding the same tag again and
      // looping forever.
      i = num;
      continue;
    }
    long scaled = std::lround(n * scale);
    // At scale 0.5 a size of 40 becomes 20; tiny, zero or negative results are raised to 1.
    out += open + std::to_string(scaled < 1 ? 1 : scaled) + ">";
    i = close + 1;
  }
  return out;
}

void Text::Draw(UiPainter& p, const RectTransform& rt) {
  if (text.empty()) return;
  Rect box = p.ToDevice(rt.ScreenRect());
  float unit = p.Length(1);
  TextStyle style;
  style.size = fontSize * unit;
  if (style.size < 1) return;
  style.colour = p.Faded(DrawColour());
  style.bold = bold;
  Vector2 a = AnchorFraction(alignment);
  style.align = a.x == 0 ? TextAlign::Left : (a.x == 1 ? TextAlign::Right : TextAlign::Centre);
  style.valign = a.y == 1 ? TextVAlign::Top : (a.y == 0 ? TextVAlign::Bottom : TextVAlign::Middle);
  style.wrapWidth = wrap ? box.width : 0;
  style.outlineWidth = outlineWidth * unit;
  style.outlineColour = p.Faded(outlineColor);
  style.shadowColour = p.Faded(shadowColor);
  // Canvas y points up and device y down, hence the sign: {2, -3} at unit 2 becomes {4, 6}.
  style.shadowOffset = {shadowOffset.x * unit, -shadowOffset.y * unit};
  if (unit != drawnScale_ || text != drawnSource_) {
    drawnSource_ = text;
    drawnText_ = ScaleSizeTags(text, unit);
    drawnScale_ = unit;
  }
  p.device().DrawText(drawnText_, box, style);
}

}  // namespace bv
