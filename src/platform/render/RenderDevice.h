#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Texture.h"
#include "platform/render/WindowEvents.h"

namespace bv {

// Where everything is drawn. Coordinates are logical pixels: origin at the top-left, y down,
// Size() wide and high; a high-DPI back end maps them to device pixels. Shape edges are
// anti-aliased. Calls outside BeginFrame/EndFrame draw into the frame being built.
class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  // Starts a frame filled with the colour; resets the clip stack.
  virtual void BeginFrame(Color clear) = 0;
  // Finishes and shows the frame; it stays readable until the next BeginFrame.
  virtual void EndFrame() = 0;
  // Starts a frame on top of the last finished one, its pixels kept, to redraw parts of it;
  // false (nothing started) when the device cannot keep them.
  virtual bool BeginKeptFrame() { return false; }
  // Only these rectangles changed since the frame before; EndFrame may show just them.
  virtual void ShowOnly(std::span<const Rect>) {}
  // Replaces every pixel inside the clip rectangles with the colour, no blending.
  virtual void ClearClip(Color colour) { FillRect({0, 0, Size().x, Size().y}, colour); }
  virtual Vector2 Size() const = 0;
  // Device pixels per logical pixel.
  virtual float PixelScale() const { return 1; }

  // Simple polygon, convex or concave, either winding. Degenerate outlines draw nothing.
  virtual void FillPolygon(std::span<const Vector2> points, Color colour) = 0;
  // Rotation in degrees, clockwise on the screen.
  virtual void FillEllipse(Vector2 centre, Vector2 radii, float rotation, Color colour) = 0;
  void FillCircle(Vector2 centre, float radius, Color colour) {
    FillEllipse(centre, {radius, radius}, 0, colour);
  }
  virtual void FillRoundedRect(Rect rect, float radius, Color colour) = 0;
  // Top colour to bottom colour, edges not feathered (skies, full-screen panels).
  virtual void FillGradientRect(Rect rect, Color top, Color bottom) = 0;
  void FillRect(Rect rect, Color colour) { FillGradientRect(rect, colour, colour); }
  virtual void StrokePolyline(std::span<const Vector2> points, float width, Color colour,
                              LineCap cap = LineCap::Round, bool closed = false) = 0;
  void DrawLine(Vector2 a, Vector2 b, float width, Color colour, LineCap cap = LineCap::Butt);

  // RGBA pixels, rows top to bottom; null pixels give a transparent texture. Null on failure.
  virtual std::shared_ptr<Texture> CreateTexture(int width, int height,
                                                 const uint8_t* rgba = nullptr) = 0;
  // A PNG (or any format SDL_image reads). Null, with a warning naming the file, on failure.
  virtual std::shared_ptr<Texture> LoadTexture(const std::string& path) = 0;
  virtual void DrawTexture(const Texture& texture, const TextureDraw& draw) = 0;
  // The source part (whole texture if source is null or empty) stretched over four corners
  // given as its top-left, top-right, bottom-right, bottom-left.
  virtual void DrawTextureQuad(const Texture& texture, const Vector2 corners[4], const Rect* source,
                               Color tint) = 0;

  // Text aligned inside box by the style's alignment; '\n' breaks lines and <size=N>..</size>
  // changes the size inside a line. A zero-size box is an anchor point.
  virtual void DrawText(std::string_view text, Rect box, const TextStyle& style) = 0;
  void DrawTextAt(std::string_view text, Vector2 anchor, const TextStyle& style) {
    DrawText(text, Rect{anchor.x, anchor.y, 0, 0}, style);
  }
  // Width and height of the whole block as DrawText lays it out.
  virtual Vector2 MeasureText(std::string_view text, float size, bool bold = false,
                              float wrapWidth = 0) = 0;
  // Where DrawText may touch pixels: the laid-out block grown by the outline, the shadow
  // and a margin for glyphs that overhang.
  virtual Rect TextBounds(std::string_view text, Rect box, const TextStyle& style);

  // Drawing stays inside the intersection of every pushed rectangle.
  virtual void PushClipRect(Rect rect) = 0;
  virtual void PopClipRect() = 0;

  // The last finished frame (or the one being drawn) in device pixels, 3 or 4 channels.
  virtual bool ReadPixels(Image& out, int channels = 3) = 0;
  bool SavePng(const std::string& path);

  // Window service; a device without a window reports nothing.
  virtual WindowEvents PumpEvents() { return {}; }
  // Waits up to that long for an event to pump; true as soon as one is there. A device
  // without a window has none and returns at once.
  virtual bool WaitForEvent(int /*milliseconds*/) { return false; }
  virtual void SetFullscreen(bool) {}
  virtual bool IsFullscreen() const { return false; }
};

}  // namespace bv
