/*
 * Turns the scene into a finished frame: Render runs DrawScene either straight into the device or
 * into a DrawList that is compared with the last frame shown. DrawScene draws cameras by depth,
 * then overlays by order, and does not begin or end the frame itself. From the comparison Render
 * skips the frame, redraws the changed rectangles or replays the whole list. All of it shares one
 * State, including the scratch vectors, which are refilled on use.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameDiff.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SpriteRenderer.h"

namespace bv {

namespace {

struct OverlayEntry {
  int id, order;
  std::shared_ptr<RenderSystem::Overlay> draw;
};

struct State {
  RenderSystem system;
  RenderDevice* device = nullptr;
  std::vector<OverlayEntry> overlays;
  int nextOverlay = 1;
  bool drawingOverlays = false;
  // Reused every frame so drawing allocates only when the scene grows.
  std::vector<Camera*> cameras;
  std::vector<SpriteRenderer*> sprites;
  int presented = 0;
  // The last frame shown and the one being built, when only changes are drawn.
  DrawList shown, next;
  bool haveShown = false;
  uint64_t shownHash = 0;
  Vector2 shownSize;
  std::vector<Rect> changed;
};

State& S() {
  static State s;
  return s;
}

// All four corners are transformed because a rotated sprite's extremes can lie at any of them; the
// box around them is tested against the viewport. A sprite without local bounds is not drawn.
bool InView(SpriteRenderer& r, RenderDevice& device, const Affine2D& m, const Rect& view) {
  Vector2 min, max;
  if (!r.LocalBounds(device, min, max)) return false;
  Affine2D full = m * r.LocalToWorld();
  Vector2 corners[4] = {full.Apply(min), full.Apply(max), full.Apply({min.x, max.y}),
                        full.Apply({max.x, min.y})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (Vector2 c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  // A pixel of slack for the feather and round caps.
  return x1 >= view.x - 2 && x0 <= view.x + view.width + 2 && y1 >= view.y - 2 &&
         y0 <= view.y + view.height + 2;
}

void DrawCamera(Camera& cam, RenderDevice& device, Vector2 size) {
  Rect view = cam.DeviceViewport(size);
  if (view.width <= 0 || view.height <= 0) return;
  device.PushClipRect(view);
  // With other clear flags, what earlier cameras drew stays visible under this one.
  if (cam.clearFlags == CameraClearFlags::SolidColor) {
    Color bg = cam.backgroundColor;
    // Forced opaque so that nothing drawn earlier shows through the background.
    bg.a = 1;
    device.FillRect(view, bg);
  }
  Affine2D m = cam.WorldToDevice(size);
  auto& list = S().sprites;
  list.clear();
  for (SpriteRenderer* r : SpriteRenderer::All()) {
    if (!r->IsDrawn()) continue;
    int layer = r->gameObject()->layer;
    // Layers outside 0 to 31 have no mask bit and are drawn by every camera; the range test also
    // keeps the shift valid.
    if (layer >= 0 && layer < 32 && !(cam.cullingMask & (1 << layer))) continue;
    if (InView(*r, device, m, view)) list.push_back(r);
  }
  std::sort(list.begin(), list.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // std::sort is not stable, so the creation index settles ties and keeps the order the same
    // from frame to frame.
    return a->CreationIndex() < b->CreationIndex();
  });
  for (SpriteRenderer* r : list) r->Draw(device, m);
  device.PopClipRect();
}

}  // namespace

// The system is registered only when going from no device to one, and removed on the way back;
// swapping devices keeps the registration. A different device has none of the old pixels, so its
// first frame is drawn whole.
void RenderSystem::Install(RenderDevice* device) {
  State& s = S();
  if (device && !s.device) Engine::AddSystem(&s.system);
  if (!device && s.device) Engine::RemoveSystem(&s.system);
  if (device != s.device) {
    s.presented = 0;
    s.haveShown = false;
    s.shown.Clear();
  }
  s.device = device;
}

RenderDevice* RenderSystem::Device() { return S().device; }

int RenderSystem::AddOverlay(Overlay overlay, int order) {
  State& s = S();
  int id = s.nextOverlay++;
  // upper_bound places the new entry after those of equal order: adding order 0 to 0, 0, 5 puts it
  // third.
  auto at = std::upper_bound(s.overlays.begin(), s.overlays.end(), order,
                             [](int o, const OverlayEntry& e) { return o < e.order; });
  s.overlays.insert(at, {id, order, std::make_shared<Overlay>(std::move(overlay))});
  return id;
}

void RenderSystem::RemoveOverlay(int id) {
  State& s = S();
  // An overlay may remove itself while it draws; its function must outlive that call.
  for (OverlayEntry& e : s.overlays)
    if (e.id == id) e.id = 0;
  // While overlays are being drawn the marked entries stay in place, and DrawScene erases them
  // after its loop.
  if (!s.drawingOverlays)
    std::erase_if(s.overlays, [](const OverlayEntry& e) { return e.id == 0; });
}

void RenderSystem::DrawScene(RenderDevice& device) {
  State& s = S();
  Vector2 size = device.Size();
  // The sort works on a copy, so Camera's own list keeps its order, and that order decides between
  // equal depths.
  s.cameras.assign(Camera::allCameras().begin(), Camera::allCameras().end());
  // Insertion sort: stable, and unlike std::stable_sort it needs no buffer; there are few.
  for (size_t i = 1; i < s.cameras.size(); ++i)
    for (size_t j = i; j > 0 && s.cameras[j]->depth < s.cameras[j - 1]->depth; --j)
      std::swap(s.cameras[j], s.cameras[j - 1]);
  for (Camera* cam : s.cameras) DrawCamera(*cam, device, size);
  s.drawingOverlays = true;
  for (size_t i = 0, n = s.overlays.size(); i < n; ++i) {
    if (s.overlays[i].id == 0) continue;
    auto keep = s.overlays[i].draw;  // AddOverlay may move the list while this one runs
    (*keep)(device);
  }
  s.drawingOverlays = false;
  std::erase_if(s.overlays, [](const OverlayEntry& e) { return e.id == 0; });
}

int RenderSystem::PresentedFrames() { return S().presented; }

void RenderSystem::Invalidate() { S().haveShown = false; }

void RenderSystem::Render() {
  State& s = S();
  RenderDevice* device = s.device;
  if (!device || !drawFrames) return;
  if (!drawOnlyChanges) {
    // This path records no list, so if drawOnlyChanges is turned on later, its first frame must be
    // drawn whole.
    s.haveShown = false;
    device->BeginFrame(clearColour);
    DrawScene(*device);
    device->EndFrame();
    ++s.presented;
    return;
  }
  // Begin must come first: while the scene is recorded, text measures and new textures are passed
  // on to this device.
  s.next.Begin(*device);
  DrawScene(s.next);
  Vector2 size = device->Size();
  Rgba8 clear = Rgba8::From(clearColour);
  uint64_t hash = s.next.CoarseHash() ^ (uint64_t(clear.r) << 40 | uint64_t(clear.g) << 48 |
                                         uint64_t(clear.b) << 56 | clear.a);
  bool sameFrame = s.haveShown && size.x == s.shownSize.x && size.y == s.shownSize.y;
  // Returning here leaves the shown list and hash as they were, so slow movement adds up against
  // the last frame presented: steps of 0.3 pixel are not lost one by one.
  if (sameFrame && hash == s.shownHash) return;  // nothing a player could see has changed

  // The order matters: Changed fills s.changed, and BeginKeptFrame comes last because it really
  // starts a frame. If it returns false nothing was started, and the branch below begins a normal
  // one.
  bool parts =
      sameFrame && FrameDiff::Changed(s.shown, s.next, size, s.changed) && device->BeginKeptFrame();
  if (parts) {
    for (const Rect& r : s.changed) {
      device->PushClipRect(r);
      // The kept pixels are wiped before the replay; otherwise translucent shapes and soft edges
      // would blend over their own earlier drawing.
      device->ClearClip(clearColour);
      s.next.Replay(*device, &r);
      device->PopClipRect();
    }
    device->ShowOnly(s.changed);
  } else {
    device->BeginFrame(clearColour);
    s.next.Replay(*device);
  }
  device->EndFrame();
  ++s.presented;
  // The list just drawn becomes the reference for the next comparison; its hash and size must be
  // stored along with it.
  s.shown.Swap(s.next);
  s.haveShown = true;
  s.shownHash = hash;
  s.shownSize = size;
}

}  // namespace bv
