/*
 * Builds the shared conveniences of every device on its virtual calls: a line is a two-point
 * polyline, text bounds come from MeasureText, and a saved PNG from ReadPixels.
 */
#include "platform/render/RenderDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/render/ImageFile.h"

namespace bv {

void RenderDevice::DrawLine(Vector2 a, Vector2 b, float width, Color colour, LineCap cap) {
  Vector2 pts[2] = {a, b};
  StrokePolyline(pts, width, colour, cap, false);
}

Rect RenderDevice::TextBounds(std::string_view text, Rect box, const TextStyle& style) {
  Vector2 size = MeasureText(text, style.size, style.bold, style.wrapWidth);
  // Share of the spare room put before the text: width 40 centred in a box of 100 starts at 30,
  // and in a zero-width box at -20.
  auto factor = [](int a) { return a == 0 ? 0.0f : (a == 1 ? 0.5f : 1.0f); };
  float x = box.x + (box.width - size.x) * factor(static_cast<int>(style.align));
  float y = box.y + (box.height - size.y) * factor(static_cast<int>(style.valign));
  // Size 20 with outline 2 grows each side by 2 + 5 + 4 = 11.
  float grow = std::max(0.0f, style.outlineWidth) + 0.25f * style.size + 4;
  Rect r{x - grow, y - grow, size.x + 2 * grow, size.y + 2 * grow};
  if (style.shadowColour.a > 0) {
    float sx = std::fabs(style.shadowOffset.x), sy = std::fabs(style.shadowOffset.y);
    r = {r.x - sx, r.y - sy, r.width + 2 * sx, r.height + 2 * sy};
  }
  return r;
}

bool RenderDevice::SavePng(const std::string& path) {
  Image image;
  if (!ReadPixels(image, 3)) {
    BV_LOG(Warning, "render", "no frame to save as " << path);
    return false;
  }
  return ImageFile::SavePng(image, path);
}

}  // namespace bv
