// One frame of the "Showcase" scene at 1280x720 on the off-screen software renderer: the
// whole frame (input, physics, layout, drawing) and the drawing alone. Set up the way the
// app does it, with the scene settled for a few frames first.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderDevice.h"

namespace {

using namespace bv;

class ShowcaseRun {
 public:
  bool Start() {
    SdlRenderOptions o;
    o.offscreen = true;
    o.width = 1280;
    o.height = 720;
    device = SdlRenderDevice::Create(o);
    if (!device) return false;
    Engine::Reset();
    ContentLibrary::Install();
    RenderSystem::Install(device.get());
    RenderSystem::clearColour = Color(0.09f, 0.11f, 0.15f);
    Screen::SetSize(static_cast<int>(device->Size().x), static_cast<int>(device->Size().y));
    if (!SceneManager::LoadScene("Showcase")) return false;
    // The bodies land and sleep, the text cache fills: what a player sees after a moment.
    for (int i = 0; i < 180; ++i) Engine::Frame(1.0f / 60.0f);
    return true;
  }
  ~ShowcaseRun() {
    Engine::Reset();
    RenderSystem::Install(nullptr);
  }
  SdlRenderDevice& Device() { return *device; }

 private:
  std::unique_ptr<SdlRenderDevice> device;
};

void BM_ShowcaseFrame(benchmark::State& state) {
  ShowcaseRun run;
  if (!run.Start()) {
    state.SkipWithError("no off-screen renderer or no Showcase scene");
    return;
  }
  for (auto _ : state) Engine::Frame(1.0f / 60.0f);
  state.SetLabel("Engine::Frame, 1280x720 software");
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond);

// As a window draws it: only the parts that changed since the last frame.
void BM_ShowcaseFrameChanges(benchmark::State& state) {
  ShowcaseRun run;
  if (!run.Start()) {
    state.SkipWithError("no off-screen renderer or no Showcase scene");
    return;
  }
  RenderSystem::drawOnlyChanges = true;
  for (auto _ : state) Engine::Frame(1.0f / 60.0f);
  RenderSystem::drawOnlyChanges = false;
  state.SetLabel("Engine::Frame, 1280x720 software, changed parts only");
}
BENCHMARK(BM_ShowcaseFrameChanges)->Unit(benchmark::kMillisecond);

void BM_ShowcaseDrawOnly(benchmark::State& state) {
  ShowcaseRun run;
  if (!run.Start()) {
    state.SkipWithError("no off-screen renderer or no Showcase scene");
    return;
  }
  SdlRenderDevice& d = run.Device();
  for (auto _ : state) {
    d.BeginFrame(RenderSystem::clearColour);
    RenderSystem::DrawScene(d);
    d.EndFrame();
  }
  state.SetLabel("cameras and interface only, 1280x720 software");
}
BENCHMARK(BM_ShowcaseDrawOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
