/*
 * Registers one static engine system whose Render clears the device to a dark blue-grey and ends
 * the frame at once; Install with a device adds it, and with null removes it.
 */
#include "app/FrameRenderer.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderDevice.h"

namespace bv {

namespace {
class FrameSystem final : public EngineSystem {
 public:
  RenderDevice* device = nullptr;
  int Order() const override { return -1000; }
  void Render() override {
    if (!device) return;
    device->BeginFrame(Color(0.09f, 0.11f, 0.15f));
    device->EndFrame();
  }
};
FrameSystem gFrame;
}  // namespace

void FrameRenderer::Install(RenderDevice* device, SdlRenderDevice*) {
  gFrame.device = device;
  if (device) Engine::AddSystem(&gFrame);
  else Engine::RemoveSystem(&gFrame);
}

RenderDevice* FrameRenderer::Device() { return gFrame.device; }

}  // namespace bv
