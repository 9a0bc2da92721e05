/*
 * Hooks the interface into the engine: a static object registers the system and its drawing
 * overlay at program start and withdraws both at exit.
 */
#include "platform/ui/UiSystem.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PadFocus.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiTree.h"

namespace bv {

namespace {
struct Registration {
  UiSystem system;
  int overlay = 0;
  Registration() {
    Engine::AddSystem(&system);
    overlay = RenderSystem::AddOverlay([](RenderDevice& device) { UiRenderer::Draw(device); },
                                       UiSystem::kOverlayOrder);
  }
  ~Registration() {
    RenderSystem::RemoveOverlay(overlay);
    Engine::RemoveSystem(&system);
  }
};
Registration registration;
}  // namespace

void UiSystem::Input() {
  // Layout comes first, so events are matched against the rectangles as they are now, not as the
  // last frame left them.
  UiTree::LayoutAllIfChanged();
  EventSystem::Process();
  PadFocus::Process();
}

void UiSystem::Reset() {
  EventSystem::ResetState();
  PadFocus::Clear();
}

}  // namespace bv
