#pragma once
#include <memory>

#include "platform/render/RenderDevice.h"

namespace bv {

class TextMeasurer;

// Draws nothing, for headless runs without screenshots and for tests. Textures keep their
// size and text measures like the real device, so layout code behaves the same. It counts
// what it was asked to draw in the current frame.
class NullRenderDevice : public RenderDevice {
 public:
  struct Counts {
    int shapes = 0, textures = 0, texts = 0;
  };

  explicit NullRenderDevice(Vector2 size = {1280, 720});
  ~NullRenderDevice() override;

  void BeginFrame(Color clear) override;
  void EndFrame() override {}
  Vector2 Size() const override { return size; }
  void SetSize(Vector2 s) { size = s; }

  void FillPolygon(std::span<const Vector2>, Color) override { ++counts.shapes; }
  void FillEllipse(Vector2, Vector2, float, Color) override { ++counts.shapes; }
  void FillRoundedRect(Rect, float, Color) override { ++counts.shapes; }
  void FillGradientRect(Rect, Color, Color) override { ++counts.shapes; }
  void StrokePolyline(std::span<const Vector2>, float, Color, LineCap = LineCap::Round,
                      bool = false) override {
    ++counts.shapes;
  }

  std::shared_ptr<Texture> CreateTexture(int width, int height,
                                         const uint8_t* rgba = nullptr) override;
  std::shared_ptr<Texture> LoadTexture(const std::string& path) override;
  void DrawTexture(const Texture&, const TextureDraw&) override { ++counts.textures; }
  void DrawTextureQuad(const Texture&, const Vector2[4], const Rect*, Color) override {
    ++counts.textures;
  }

  void DrawText(std::string_view, Rect, const TextStyle&) override { ++counts.texts; }
  Vector2 MeasureText(std::string_view text, float size, bool bold = false,
                      float wrapWidth = 0) override;

  void PushClipRect(Rect) override { ++clipDepth; }
  void PopClipRect() override;

  // There is no frame to read.
  bool ReadPixels(Image&, int = 3) override { return false; }

  const Counts& FrameCounts() const { return counts; }

 private:
  Vector2 size;
  Counts counts;
  int clipDepth = 0;
  std::unique_ptr<TextMeasurer> measurer;
};

}  // namespace bv
