#include "app/SaveNotice.h"

#include <algorithm>

#include "platform/render/RenderDevice.h"

namespace bv {

void SaveNotice::Draw(RenderDevice& device, const std::string& text) {
  if (text.empty()) return;
  const Vector2 screen = device.Size();
  // Laid out for 1080 lines like the rest of the interface.
  const float unit = std::max(screen.y / 1080.0f, 0.4f);
  TextStyle style;
  style.size = 28 * unit;
  style.bold = true;
  style.align = TextAlign::Centre;
  style.valign = TextVAlign::Middle;
  // Between the money panel and the quit button at the top of most screens.
  style.wrapWidth = std::min(screen.x * 0.5f, 1000 * unit);
  const Vector2 measured = device.MeasureText(text, style.size, true, style.wrapWidth);
  const float pad = 12 * unit;
  const float width = measured.x + 2 * pad;
  const float height = measured.y + 2 * pad;
  const Rect box{(screen.x - width) / 2, 10 * unit, width, height};
  device.FillRoundedRect({box.x + 4 * unit, box.y + 5 * unit, box.width, box.height}, 14 * unit,
                         Color(0, 0, 0, 0.35f));
  device.FillRoundedRect(box, 14 * unit, Color(0.62f, 0.12f, 0.10f, 0.94f));
  device.DrawText(text, box, style);
}

}  // namespace bv
