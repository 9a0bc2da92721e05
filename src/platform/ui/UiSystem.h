#pragma once
#include "platform/engine/EngineSystem.h"

namespace bv {

class RenderDevice;

// Runs the user interface in the frame: right after input it lays the canvases out and
// routes the touches to the widgets; in the render phase, after the world, it draws them on
// the device set here (none: nothing is drawn, as in headless runs without pictures).
// Registered with the engine when the program starts.
class UiSystem final : public EngineSystem {
 public:
  static constexpr int kOrder = -900;  // after the input system
  int Order() const override { return kOrder; }
  void Input() override;
  void Reset() override;

  static void SetDevice(RenderDevice* device);
  static RenderDevice* Device();
};

}  // namespace bv
