#pragma once
#include <functional>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"

namespace bv {

class RenderDevice;

// Draws the frame after LateUpdate: every enabled camera in ascending depth (each clears
// its viewport, then draws the visible SpriteRenderers by sortingOrder, then creation order),
// then the overlays (the user interface) on top.
class RenderSystem final : public EngineSystem {
 public:
  using Overlay = std::function<void(RenderDevice&)>;

  // Draws into the device each frame, starting and finishing the frame itself; null stops.
  static void Install(RenderDevice* device);
  static RenderDevice* Device();

  // Drawn after the cameras in ascending order, ties in the order added. Returns an id.
  static int AddOverlay(Overlay overlay, int order = 0);
  static void RemoveOverlay(int id);

  // Cameras and overlays into a frame someone else began.
  static void DrawScene(RenderDevice& device);

  // Fills the frame before the first camera (seen where no camera clears).
  static inline Color clearColour{0, 0, 0, 1};
  // Off while a headless run only wants its last frame drawn; textures stay valid.
  static inline bool drawFrames = true;
  // A window's way: a frame that looks like the last one shown is not drawn at all (a slow
  // cloud is drawn once it has moved a pixel), and one that differs in a few places is
  // redrawn only there when the device keeps its pixels. Off, every frame is drawn whole.
  static inline bool drawOnlyChanges = false;
  // Frames handed to the device since it was installed.
  static int PresentedFrames();
  // The next frame is drawn whole even if nothing changed (the window was uncovered).
  static void Invalidate();

  int Order() const override { return 0; }
  void Render() override;
};

}  // namespace bv
