#pragma once
#include <vector>

#include "platform/engine/Math.h"

namespace bv {

class RenderDevice;

// Draws user-interface shapes given in screen pixels (y up, as the layout computes them) on
// a device (y down, its own pixel size). Keeps the stacks the tree walk needs: a scale about
// a point for pressed widgets, an alpha for faded groups and clip rectangles.
class UiPainter {
 public:
  explicit UiPainter(RenderDevice& device);

  RenderDevice& device() const { return *device_; }

  // Screen pixels per canvas unit of the canvas being drawn.
  void SetCanvasScale(float s) { canvasScale_ = s; }
  float canvasScale() const { return canvasScale_; }

  Vector2 ToDevice(Vector2 screen) const;
  Rect ToDevice(const Rect& screen) const;
  // Canvas units to device pixels (corner radii, outlines, font sizes).
  float Length(float canvasUnits) const;

  void PushScale(Vector2 screenCentre, float k);
  void PopScale();
  void PushAlpha(float a);
  void PopAlpha();
  float alpha() const { return alpha_.empty() ? 1.0f : alpha_.back(); }
  Color Faded(Color c) const { return {c.r, c.g, c.b, c.a * alpha()}; }

  void PushClip(const Rect& screen);
  void PopClip();

 private:
  struct Scale {
    Vector2 centre;
    float k;
  };
  Vector2 ApplyScales(Vector2 p) const;

  RenderDevice* device_;
  float sx_ = 1, sy_ = 1, screenHeight_ = 0;
  float canvasScale_ = 1;
  float scaleProduct_ = 1;
  std::vector<Scale> scales_;
  std::vector<float> alpha_;
  int clips_ = 0;
};

}  // namespace bv
