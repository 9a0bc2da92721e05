#pragma once

namespace bv {

class RenderDevice;

// Draws every canvas, back to front, into the frame being built on the device.
class UiRenderer {
 public:
  static void Draw(RenderDevice& device);
};

}  // namespace bv
