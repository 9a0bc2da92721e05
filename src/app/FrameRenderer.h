#pragma once

namespace bv {

class RenderDevice;
class SdlRenderDevice;

// Starts and finishes each frame on the app's render device.
class FrameRenderer {
 public:
  // Null uninstalls.
  static void Install(RenderDevice* device, SdlRenderDevice* sdl);
  static RenderDevice* Device();
};

}  // namespace bv
