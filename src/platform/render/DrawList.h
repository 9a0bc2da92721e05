#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace bv {

// A frame's drawing kept as a list instead of drawn: every draw call with its device-space
// bounds and two fingerprints, an exact one (any change at all) and a coarse one (a change
// of at least a pixel, a colour step or a quarter degree). Comparing two lists tells whether
// a frame would look different and where. Textures, text measures and read-backs go to the
// real device; the textures drawn must outlive the replay. A draw that cannot reach the frame
// or its clip rectangle (a list item scrolled out of view) is left out, since it would not
// change a pixel.
class DrawList final : public RenderDevice {
 public:
  enum class Kind : uint8_t {
    Polygon,
    Ellipse,
    RoundedRect,
    Gradient,
    Polyline,
    Texture,
    TextureQuad,
    Text,
    PushClip,
    PopClip
  };
  struct Command {
    Kind kind;
    Rect bounds;                     // logical pixels; may reach outside the frame
    uint64_t exact = 0, coarse = 0;  // exact: 0 until SealExact
    uint64_t clip = 0;               // the clip rectangles in force
    uint32_t first = 0, count = 0;   // points or text bytes
    Color c0, c1;
    float f[4] = {0, 0, 0, 0};
    Rect rect;
    LineCap cap = LineCap::Butt;
    bool closed = false, hasSource = false;
    const Texture* texture = nullptr;
    TextureDraw draw;
    Vector2 corners[4];
    TextStyle style;
  };

  // Starts a new list for the device; the previous list is dropped.
  void Begin(RenderDevice& target);
  // Draws the commands into the device; with a region, only those that reach it, clipped
  // to it.
  void Replay(RenderDevice& device, const Rect* region = nullptr) const;

  const std::vector<Command>& Commands() const { return commands; }
  // Works out the exact fingerprints, which recording leaves for when they are needed.
  void SealExact();
  // Equal for two lists that would draw the same picture to the pixel.
  uint64_t CoarseHash() const;
  bool Empty() const { return commands.empty(); }
  void Swap(DrawList& other);
  // Forgets the commands and the device.
  void Clear();

  void BeginFrame(Color) override {}
  void EndFrame() override {}
  Vector2 Size() const override;
  float PixelScale() const override;
  void FillPolygon(std::span<const Vector2> points, Color colour) override;
  void FillEllipse(Vector2 centre, Vector2 radii, float rotation, Color colour) override;
  void FillRoundedRect(Rect rect, float radius, Color colour) override;
  void FillGradientRect(Rect rect, Color top, Color bottom) override;
  void StrokePolyline(std::span<const Vector2> points, float width, Color colour,
                      LineCap cap = LineCap::Round, bool closed = false) override;
  std::shared_ptr<Texture> CreateTexture(int width, int height,
                                         const uint8_t* rgba = nullptr) override;
  std::shared_ptr<Texture> LoadTexture(const std::string& path) override;
  void DrawTexture(const Texture& texture, const TextureDraw& draw) override;
  void DrawTextureQuad(const Texture& texture, const Vector2 corners[4], const Rect* source,
                       Color tint) override;
  void DrawText(std::string_view text, Rect box, const TextStyle& style) override;
  Vector2 MeasureText(std::string_view text, float size, bool bold = false,
                      float wrapWidth = 0) override;
  Rect TextBounds(std::string_view text, Rect box, const TextStyle& style) override;
  void PushClipRect(Rect rect) override;
  void PopClipRect() override;
  bool ReadPixels(Image& out, int channels = 3) override;

 private:
  Command& Add(Kind kind);
  // Outside the frame and the clip rectangles in force: drawing it would change nothing.
  bool Hidden(const Rect& bounds) const;
  void Seal(Command& c, std::span<const Vector2> points, std::string_view text);

  RenderDevice* target = nullptr;
  std::vector<Command> commands;
  std::vector<Vector2> points;
  std::string text;
  // Fingerprints of the clip rectangles in force; a command's own includes the top one.
  std::vector<uint64_t> clipStack;
  // The part of the frame the pushed clip rectangles leave, widened a little; the frame
  // itself at the bottom (none for a device without a size).
  std::vector<Rect> reachStack;
  bool exactDone = true;
};

}  // namespace bv
