#include "platform/ui/UiSystem.h"

#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiSprites.h"
#include "platform/ui/UiTree.h"

namespace bv {

namespace {
// The draw pass runs late in the render phase so the world is already in the frame.
class UiRenderPass final : public EngineSystem {
 public:
  static constexpr int kOrder = 900;
  RenderDevice* device = nullptr;
  int Order() const override { return kOrder; }
  void Render() override {
    if (device) UiRenderer::Draw(*device);
  }
};

struct Registration {
  UiSystem system;
  UiRenderPass pass;
  Registration() {
    Engine::AddSystem(&system);
    Engine::AddSystem(&pass);
  }
  ~Registration() {
    Engine::RemoveSystem(&pass);
    Engine::RemoveSystem(&system);
  }
};
Registration registration;
}  // namespace

void UiSystem::Input() {
  UiTree::LayoutAll();
  EventSystem::Process();
}

void UiSystem::Reset() { EventSystem::ResetState(); }

void UiSystem::SetDevice(RenderDevice* device) {
  if (registration.pass.device != device) UiSprites::Clear();
  registration.pass.device = device;
}

RenderDevice* UiSystem::Device() { return registration.pass.device; }

}  // namespace bv
