#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SdlWindow.h"
#include "platform/render/ShapeBuilder.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace bv {

class SdlTexture;
class TextRenderer;
struct TexelSource;

struct SdlRenderOptions {
  std::string title = "Brontovale";
  int width = 1280, height = 720;
  // A software renderer on a memory surface: no window, no display, no events.
  bool offscreen = false;
  bool vsync = true;
  bool fullscreen = false;
  bool resizable = true;
};

// The SDL2 back end: a window with a hardware renderer (software when that fails), or an
// off-screen surface. Frames are drawn into a texture of the drawable size that is then
// shown, so the last frame can be read back at any time.
class SdlRenderDevice : public RenderDevice {
 public:
  // Null, with a warning saying why, when SDL cannot give a renderer.
  static std::unique_ptr<SdlRenderDevice> Create(const SdlRenderOptions& options);
  ~SdlRenderDevice() override;

  void BeginFrame(Color clear) override;
  bool BeginKeptFrame() override;
  void ClearClip(Color colour) override;
  void ShowOnly(std::span<const Rect> rects) override;
  void EndFrame() override;
  Vector2 Size() const override { return logicalSize; }
  float PixelScale() const override { return scale; }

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

  void PushClipRect(Rect rect) override;
  void PopClipRect() override;

  bool ReadPixels(Image& out, int channels = 3) override;

  WindowEvents PumpEvents() override;
  bool WaitForEvent(int milliseconds) override;
  void SetFullscreen(bool on) override;
  bool IsFullscreen() const override { return window && window->IsFullscreen(); }

  // Null in off-screen mode. The input layer adds its listeners here.
  SdlWindow* Window() const { return window.get(); }
  SDL_Renderer* Renderer() const { return renderer; }
  bool IsOffscreen() const { return !window; }
  // Presenting waits for the display, so the loop need not pace itself.
  bool PresentWaitsForDisplay() const { return vsync; }
  // "software", "opengl", ...: the renderer SDL gave.
  const std::string& RendererName() const { return rendererName; }

 private:
  SdlRenderDevice() = default;
  bool Init(const SdlRenderOptions& options);
  bool OpenWindowRenderer(const SdlRenderOptions& options, int width, int height);
  void StartFrame();
  void RefreshSize();
  void Submit(SDL_Texture* texture, const TexelSource* texels = nullptr);
  void ApplyClip();
  // Ours and still alive, or null (warned once).
  const SdlTexture* Own(const Texture& texture, SDL_Texture*& handle);
  void TexturedQuad(const SdlTexture& texture, SDL_Texture* handle, const Vector2 corners[4],
                    Vector2 uv0, Vector2 uv1, Color tint);

  std::unique_ptr<SdlWindow> window;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* frame = nullptr;
  int frameWidth = 0, frameHeight = 0;
  bool inFrame = false;
  // The frame target still holds the last finished frame.
  bool frameKept = false;
  // A software window: drawing goes straight into the window's surface.
  bool windowSurface = false;
  struct PixelRect {
    int x, y, w, h;
  };
  std::vector<PixelRect> shownRects;
  bool vsync = false;
  std::string rendererName;
  Vector2 logicalSize;
  float scale = 1;
  // Textures hold a weak copy; it expires with the renderer.
  std::shared_ptr<const void> token;
  std::unique_ptr<TextRenderer> text;
  ShapeBuilder shapes;
  Mesh mesh;
  struct Clip {
    int x, y, w, h;
  };
  std::vector<Clip> clips;
  bool warnedForeignTexture = false;
};

}  // namespace bv
