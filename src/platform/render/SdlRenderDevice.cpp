/*
 * Draws frames through SDL in one of three ways: into an offscreen surface, into the surface of a
 * window, or with a hardware renderer into a frame texture that is copied to the window. Shape
 * calls append triangles to one shared mesh, and Submit at once either rasterises them straight
 * into the surface or hands them to SDL, then empties the mesh. Clip rectangles are kept in device
 * pixels, each already cut to the one below it. StartFrame settles the target and notes whether
 * the last pixels survived, which decides if BeginKeptFrame can build on them; EndFrame then shows
 * the result.
 */
#include "platform/render/SdlRenderDevice.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#ifdef __linux__
#include <unistd.h>
#endif

#include "platform/engine/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/render/SdlTexture.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/TextRenderer.h"

namespace bv {

static_assert(sizeof(Rgba8) == sizeof(SDL_Color), "vertex colours are read as SDL_Color");

// When Init fails partway, the destructor releases whatever it had already made, so Init itself
// can simply return false.
std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Create(const SdlRenderOptions& options) {
  std::unique_ptr<SdlRenderDevice> device(new SdlRenderDevice());
  if (!device->Init(options)) return nullptr;
  return device;
}

bool SdlRenderDevice::Init(const SdlRenderOptions& o) {
  int w = o.width, h = o.height;
  // One bad side replaces both: 0x600 becomes 1280x720, not 1280x600.
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
    BV_LOG(Warning, "render", "render size " << w << "x" << h << " is not usable; 1280x720");
    w = 1280;
    h = 720;
  }
  if (o.offscreen) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
      BV_LOG(Warning, "render",
             "cannot make a " << w << "x" << h << " surface: " << SDL_GetError());
      return false;
    }
    // This renderer and Submit's rasteriser write to the same pixels, so their work has to be kept
    // in order by flushing.
    renderer = SDL_CreateSoftwareRenderer(surface);
  } else if (!OpenWindowRenderer(o, w, h)) {
    return false;
  }
  // Covers both branches: OpenWindowRenderer returns true once the window exists, even if no
  // renderer could be made for it.
  if (!renderer) {
    BV_LOG(Warning, "render", "cannot make a renderer: " << SDL_GetError());
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    rendererName = info.name ? info.name : "";
    vsync = window && (info.flags & SDL_RENDERER_PRESENTVSYNC) && rendererName != "software";
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  token = std::make_shared<int>(0);
  text = std::make_unique<TextRenderer>(renderer);
  RefreshSize();
  return true;
}

// The order matters: the text renderer and the frame texture depend on the renderer and go before
// it, and the surface outlives the renderer that draws into it. A window's surface belongs to SDL
// and goes with the window, so only the offscreen one is freed here.
SdlRenderDevice::~SdlRenderDevice() {
  text.reset();
  if (frame) SDL_DestroyTexture(frame);
  token.reset();
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface && !windowSurface) SDL_FreeSurface(surface);
  window.reset();
}

namespace {

// Without a device node there is no GPU driver to talk to: a GL renderer would be Mesa's
// software rasteriser, slower to load and to draw with than SDL's own.
bool GpuPresent() {
#ifdef __linux__
  // Tests only that the path exists, not that a driver works; OpenWindowRenderer still falls back
  // if creating the renderer fails.
  return access("/dev/dri", F_OK) == 0;
#else
  return true;
#endif
}

// A GL context that only Mesa's software rasteriser serves.
bool SoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  // The six-character prefix also matches SDL's "opengles" and "opengles2" drivers.
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned kGlRenderer = 0x1F01;
  const char* name = get ? reinterpret_cast<const char*>(get(kGlRenderer)) : nullptr;
  // An unknown answer counts as hardware, so the renderer is kept.
  if (!name) return false;
  return std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
         std::strstr(name, "Software Rasterizer") || std::strstr(name, "SWR");
}

// 32-bit pixels laid out as the rasteriser writes them (alpha ignored or kept).
bool UsableSurface(const SDL_Surface* s) {
  // Both formats hold red, green and blue in the same bits. Surfaces that need locking are refused
  // because Submit writes to the pixels without a lock.
  Uint32 f = s->format->format;
  return (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888) && !SDL_MUSTLOCK(s);
}

}  // namespace

bool SdlRenderDevice::OpenWindowRenderer(const SdlRenderOptions& o, int w, int h) {
  // A driver named in the hint wins over detection: hardware is then tried even without a device
  // node, and a GL driver that draws in software is kept.
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  bool software = asked ? SDL_strcasecmp(asked, "software") == 0 : !GpuPresent();
  // Else SDL opens a hidden GL window to test the driver before it shows the software frame
  // buffer: Mesa loaded for nothing, 100 ms and 80 MB.
  if (software) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  window = SdlWindow::Create(o.title, w, h, o.resizable, o.fullscreen);
  if (!window) return false;
  if (!software) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                   (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer = SDL_CreateRenderer(window->Handle(), -1, flags);
    if (renderer && !asked && SoftwareGl(renderer)) {
      BV_LOG(Info, "render", "the GL driver draws in software; using SDL's software renderer");
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
    } else if (!renderer) {
      BV_LOG(Info, "render", "no hardware renderer (" << SDL_GetError() << "); using software");
    }
  }
  if (!renderer) {
    renderer = SDL_CreateRenderer(window->Handle(), -1, SDL_RENDERER_SOFTWARE);
    // SDL's software renderer draws into the window's own surface; ours draws there too, as
    // off screen, so the window shows what a screenshot shows and changed parts go out alone.
    SDL_Surface* ws = renderer ? SDL_GetWindowSurface(window->Handle()) : nullptr;
    // If the surface does not fit, it stays null and SDL's software renderer draws everything, by
    // way of the frame texture.
    if (ws && UsableSurface(ws)) {
      surface = ws;
      windowSurface = true;
    }
  }
  return true;
}

void SdlRenderDevice::RefreshSize() {
  if (!window) {
    logicalSize = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    scale = 1;
  } else {
    logicalSize = window->Size();
    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(renderer, &dw, &dh);
    // For example, 2560 output pixels over a logical width of 1280 give a scale of 2, used for
    // both axes. A zero size, which would give a useless scale, leaves the previous one in place.
    if (logicalSize.x > 0 && dw > 0) scale = static_cast<float>(dw) / logicalSize.x;
  }
  shapes.scale = scale;
}

void SdlRenderDevice::StartFrame() {
  if (inFrame) BV_LOG(Warning, "render", "BeginFrame called twice without EndFrame");
  inFrame = true;
  clips.clear();
  if (windowSurface) {
    // A resize replaces the window's surface.
    RefreshSize();
    SDL_Surface* ws = SDL_GetWindowSurface(window->Handle());
    // Another surface or another size means the last frame's pixels are gone, so BeginKeptFrame
    // must refuse.
    if (ws != surface || !ws || ws->w != frameWidth || ws->h != frameHeight) frameKept = false;
    if (ws && !UsableSurface(ws)) ws = nullptr;
    surface = ws;
    frameWidth = ws ? ws->w : 0;
    frameHeight = ws ? ws->h : 0;
    if (!surface) windowSurface = false;  // drawn by SDL alone from here on
  } else if (window) {
    RefreshSize();
    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(renderer, &dw, &dh);
    // If creation fails, the stored size becomes 0, so the next frame tries again; meanwhile the
    // null target below means the window itself. A zero output size keeps the old texture.
    if (dw > 0 && dh > 0 && (dw != frameWidth || dh != frameHeight)) {
      if (frame) SDL_DestroyTexture(frame);
      frame =
          SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, dw, dh);
      frameWidth = frame ? dw : 0;
      frameHeight = frame ? dh : 0;
      if (frame)
        SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
      else
        BV_LOG(Warning, "render", "no frame texture (" << SDL_GetError() << "); drawing direct");
    }
    SDL_SetRenderTarget(renderer, frame);
  }
  // Comes after the target is chosen, because SDL's clip applies to the current target.
  SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlRenderDevice::BeginFrame(Color clear) {
  StartFrame();
  Rgba8 c = Rgba8::From(clear);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer);
  // Every pixel is now defined, so a later frame may build on this one. Set after StartFrame,
  // which may have cleared it.
  frameKept = true;
}

bool SdlRenderDevice::BeginKeptFrame() {
  if (inFrame || !frameKept) return false;
  // StartFrame overwrites these when it makes a new texture, so they are saved for the comparison
  // below.
  int before = frameWidth, beforeH = frameHeight;
  StartFrame();
  // StartFrame has already updated frameKept for surfaces. If it has just given up the window's
  // surface, this test fails and the missing frame texture below gives false.
  if (windowSurface || !window) {
    if (frameKept) return true;
    // Undoes the start, so the caller can go on to BeginFrame without the warning about a double
    // start.
    inFrame = false;
    return false;
  }
  // A new frame texture (the window changed size) holds nothing worth keeping.
  if (window && (!frame || frameWidth != before || frameHeight != beforeH)) {
    inFrame = false;
    return false;
  }
  return true;
}

void SdlRenderDevice::ShowOnly(std::span<const Rect> rects) {
  shownRects.clear();
  for (const Rect& r : rects) {
    // Rounds outwards so that partly covered pixels are included: at scale 1.5, x 3 and width 3
    // span 4.5 to 9 and become pixels 4 to 9.
    int x0 = static_cast<int>(std::floor(r.x * scale)),
        y0 = static_cast<int>(std::floor(r.y * scale));
    int x1 = static_cast<int>(std::ceil((r.x + r.width) * scale));
    int y1 = static_cast<int>(std::ceil((r.y + r.height) * scale));
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, frameWidth), y1 = std::min(y1, frameHeight);
    if (x1 > x0 && y1 > y0) shownRects.push_back({x0, y0, x1 - x0, y1 - y0});
  }
}

void SdlRenderDevice::ClearClip(Color colour) {
  // With an empty clip SDL is left unclipped, so the fill would wipe the whole frame.
  if (!clips.empty() && clips.back().w <= 0) return;
  Rgba8 c = Rgba8::From(colour);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer, nullptr);  // the clip rectangle bounds it
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::EndFrame() {
  if (!clips.empty()) {
    BV_LOG(Warning, "render", clips.size() << " clip rectangles still pushed at the frame's end");
    clips.clear();
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  inFrame = false;
  if (windowSurface) {
    // The pixels are in the window's surface already; send out only what changed.
    SDL_RenderFlush(renderer);
    // No list means the whole window is sent. A list serves one frame only and is then emptied, or
    // the next full frame would be cut down to old rectangles.
    if (shownRects.empty()) {
      SDL_UpdateWindowSurface(window->Handle());
    } else {
      static_assert(sizeof(PixelRect) == sizeof(SDL_Rect), "shown rectangles are SDL_Rects");
      SDL_UpdateWindowSurfaceRects(window->Handle(),
                                   reinterpret_cast<const SDL_Rect*>(shownRects.data()),
                                   static_cast<int>(shownRects.size()));
      shownRects.clear();
    }
    return;
  }
  shownRects.clear();
  // The texture keeps its pixels after the copy, which ReadPixels and BeginKeptFrame rely on; the
  // window's back buffer is not dependable after presenting.
  if (window && frame) {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderCopy(renderer, frame, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer);
}

// The mesh is emptied even when an empty clip hides the draw, otherwise its triangles would turn
// up with the next shape.
void SdlRenderDevice::Submit(SDL_Texture* texture, const TexelSource* texels) {
  if (mesh.Empty()) return;
  bool hidden = !clips.empty() && clips.back().w <= 0;
  // Untextured shapes and textures with texels at hand are rasterised here; a texture without
  // texels can only be drawn by SDL.
  if (!hidden && surface && (!texture || texels)) {
    // Off screen, shapes go straight into the surface after whatever SDL still has queued.
    SDL_RenderFlush(renderer);
    // The pitch is in bytes, so dividing by 4 gives the row length in 32-bit pixels: 5120 becomes
    // 1280.
    PixelTarget target{static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w,
                       surface->h};
    PixelClip clip{0, 0, surface->w, surface->h};
    // Turns position and size into corners: x 10, y 20, 30 wide, 40 high becomes 10, 20, 40, 60.
    if (!clips.empty())
      clip = {clips.back().x, clips.back().y, clips.back().x + clips.back().w,
              clips.back().y + clips.back().h};
    SoftwareRasterizer::Draw(mesh, target, clip, texels);
  } else if (!hidden) {
    // Position, colour and texture coordinates are interleaved in one array, so all three pointers
    // share the stride of a whole vertex. SDL copies the data into its queue, which lets the mesh
    // be cleared right after.
    const RenderVertex* v = mesh.vertices.data();
    const int stride = static_cast<int>(sizeof(RenderVertex));
    SDL_RenderGeometryRaw(renderer, texture, &v->x, stride,
                          reinterpret_cast<const SDL_Color*>(&v->colour), stride, &v->u, stride,
                          static_cast<int>(mesh.vertices.size()), mesh.indices.data(),
                          static_cast<int>(mesh.indices.size()), sizeof(int));
  }
  mesh.Clear();
}

// Like the other shape calls, submits at once instead of batching, so shapes, textures and text
// stay in call order.
void SdlRenderDevice::FillPolygon(std::span<const Vector2> points, Color colour) {
  shapes.Polygon(points, colour, mesh);
  Submit(nullptr);
}

void SdlRenderDevice::FillEllipse(Vector2 centre, Vector2 radii, float rotation, Color colour) {
  shapes.Ellipse(centre, radii, rotation, colour, mesh);
  Submit(nullptr);
}

void SdlRenderDevice::FillRoundedRect(Rect rect, float radius, Color colour) {
  shapes.RoundedRect(rect, radius, colour, mesh);
  Submit(nullptr);
}

void SdlRenderDevice::FillGradientRect(Rect rect, Color top, Color bottom) {
  shapes.GradientRect(rect, top, bottom, mesh);
  Submit(nullptr);
}

void SdlRenderDevice::StrokePolyline(std::span<const Vector2> points, float width, Color colour,
                                     LineCap cap, bool closed) {
  shapes.Polyline(points, width, colour, cap, closed, mesh);
  Submit(nullptr);
}

void SdlRenderDevice::PushClipRect(Rect r) {
  Clip c{static_cast<int>(std::floor(r.x * scale)), static_cast<int>(std::floor(r.y * scale)), 0,
         0};
  int x1 = static_cast<int>(std::ceil((r.x + r.width) * scale));
  int y1 = static_cast<int>(std::ceil((r.y + r.height) * scale));
  // The top entry is already the intersection of those under it, so cutting against it alone is
  // enough. At scale 1, pushing x 80, width 50 onto a clip 100 wide from 0 leaves x 80, width 20.
  if (!clips.empty()) {
    const Clip& top = clips.back();
    c.x = std::max(c.x, top.x);
    c.y = std::max(c.y, top.y);
    x1 = std::min(x1, top.x + top.w);
    y1 = std::min(y1, top.y + top.h);
  }
  c.w = std::max(0, x1 - c.x);
  c.h = std::max(0, y1 - c.y);
  // Makes zero width the one sign of an empty clip, the only thing the drawing calls test. Empty
  // clips are pushed too, so pushes and pops stay paired.
  if (c.h == 0) c.w = 0;
  clips.push_back(c);
  ApplyClip();
}

void SdlRenderDevice::PopClipRect() {
  if (clips.empty()) {
    BV_LOG(Warning, "render", "PopClipRect without a pushed rectangle");
    return;
  }
  clips.pop_back();
  ApplyClip();
}

void SdlRenderDevice::ApplyClip() {
  // SDL takes an empty rectangle as "no clipping", so an empty clip is kept here and the
  // draws are skipped instead.
  if (clips.empty() || clips.back().w <= 0) {
    SDL_RenderSetClipRect(renderer, nullptr);
    return;
  }
  SDL_Rect r{clips.back().x, clips.back().y, clips.back().w, clips.back().h};
  SDL_RenderSetClipRect(renderer, &r);
}

void SdlRenderDevice::DrawText(std::string_view s, Rect box, const TextStyle& style) {
  if (!clips.empty() && clips.back().w <= 0) return;
  text->Draw(s, box, style, scale);
}

// Uses the same scale as DrawText, so measured and drawn sizes agree.
Vector2 SdlRenderDevice::MeasureText(std::string_view s, float size, bool bold, float wrap) {
  return text->Measure(s, size, scale, bold, wrap);
}

bool SdlRenderDevice::ReadPixels(Image& out, int channels) {
  if (channels != 3 && channels != 4) {
    BV_LOG(Warning, "render", "ReadPixels takes 3 or 4 channels, not " << channels << "; using 3");
    channels = 3;
  }
  SDL_Texture* before = SDL_GetRenderTarget(renderer);
  // SDL reads from the current target, which after EndFrame is the window, so the frame texture is
  // selected for the read and the old target put back afterwards.
  if (frame && before != frame) SDL_SetRenderTarget(renderer, frame);
  int w = 0, h = 0;
  if (frame) {
    w = frameWidth;
    h = frameHeight;
  } else if (surface) {
    w = surface->w;
    h = surface->h;
  } else {
    SDL_GetRendererOutputSize(renderer, &w, &h);
  }
  out.width = w;
  out.height = h;
  out.channels = channels;
  out.pixels.resize(static_cast<size_t>(w) * h * channels);
  bool ok = w > 0 && h > 0 &&
            SDL_RenderReadPixels(renderer, nullptr,
                                 channels == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32,
                                 out.pixels.data(), w * channels) == 0;
  if (frame && before != frame) SDL_SetRenderTarget(renderer, before);
  if (!ok) {
    BV_LOG(Warning, "render", "cannot read the frame back: " << SDL_GetError());
    // Width and height stay set after a failure; only the empty pixels and the result show it.
    out.pixels.clear();
  }
  return ok;
}

WindowEvents SdlRenderDevice::PumpEvents() {
  if (!window) return {};
  WindowEvents e = window->Pump();
  // Size() and the scale follow at once, but the frame texture is only remade at the next
  // StartFrame.
  if (e.sizeChanged) RefreshSize();
  return e;
}

bool SdlRenderDevice::WaitForEvent(int milliseconds) {
  return window && window->WaitForEvent(milliseconds);
}

void SdlRenderDevice::SetFullscreen(bool on) {
  if (!window) return;
  window->SetFullscreen(on);
  RefreshSize();
}

}  // namespace bv
