/*
 * Points run through the pushed scales first, then are flipped by the screen height and stretched
 * by the ratio of device to screen size taken in the constructor. Lengths skip the centres and use
 * the running product of the scales. Clip rectangles go straight to the device's stack, and clips_
 * counts them so that an unmatched PopClip leaves the device alone.
 */
#include "platform/ui/UiPainter.h"

#include <algorithm>

#include "platform/input/Screen.h"
#include "platform/render/RenderDevice.h"

namespace bv {

UiPainter::UiPainter(RenderDevice& device) : device_(&device) {
  Vector2 size = device.Size();
  sx_ = size.x / static_cast<float>(Screen::width());
  sy_ = size.y / static_cast<float>(Screen::height());
  screenHeight_ = static_cast<float>(Screen::height());
}

Vector2 UiPainter::ApplyScales(Vector2 p) const {
  // The innermost scale goes first, because an outer one moves the result. With 0.5 about 0 inside
  // 0.5 about 20, x = 10 becomes 5, then 12.5.
  for (auto it = scales_.rbegin(); it != scales_.rend(); ++it)
    p = it->centre + (p - it->centre) * it->k;
  return p;
}

Vector2 UiPainter::ToDevice(Vector2 screen) const {
  Vector2 p = ApplyScales(screen);
  return {p.x * sx_, (screenHeight_ - p.y) * sy_};
}

Rect UiPainter::ToDevice(const Rect& screen) const {
  Vector2 a = ToDevice(Vector2(screen.x, screen.y + screen.height));
  Vector2 b = ToDevice(Vector2(screen.x + screen.width, screen.y));
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

float UiPainter::Length(float canvasUnits) const {
  return canvasUnits * canvasScale_ * scaleProduct_ * sy_;
}

void UiPainter::PushScale(Vector2 screenCentre, float k) {
  scales_.push_back({screenCentre, k});
  scaleProduct_ *= k;
}

void UiPainter::PopScale() {
  if (scales_.empty()) return;
  // Undone by division, so k must not be 0.
  scaleProduct_ /= scales_.back().k;
  scales_.pop_back();
}

void UiPainter::PushAlpha(float a) { alpha_.push_back(alpha() * Mathf::Clamp01(a)); }

void UiPainter::PopAlpha() {
  if (!alpha_.empty()) alpha_.pop_back();
}

void UiPainter::PushClip(const Rect& screen) {
  device_->PushClipRect(ToDevice(screen));
  ++clips_;
}

void UiPainter::PopClip() {
  if (clips_ == 0) return;
  device_->PopClipRect();
  --clips_;
}

}  // namespace bv
