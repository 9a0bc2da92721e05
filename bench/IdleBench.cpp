// One unchanged frame of the main menu and of the level map, as a window runs it: input,
// hooks, layout (skipped when nothing changed), the mouse hovering over the interface, and
// the frame recorded and compared with the one on screen (nothing is drawn, since nothing
// changed). What a player reading the
// menu costs the machine sixty times a second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/Data_LoaderController.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/ui/UiTree.h"

namespace {

using namespace bv;

class IdleRun {
 public:
  bool Start(const std::string& scene) {
    SdlRenderOptions o;
    o.offscreen = true;
    o.width = 1280;
    o.height = 720;
    device = SdlRenderDevice::Create(o);
    if (!device) return false;
    Engine::Reset();
    previous = PrefsStore::Install(&prefs);
    Data_LoaderController::Reset();
    Data_LoaderController::Init();
    ContentLibrary::Install();
    RenderSystem::Install(device.get());
    RenderSystem::clearColour = Color(0.09f, 0.11f, 0.15f);
    RenderSystem::drawOnlyChanges = true;
    Screen::SetSize(static_cast<int>(device->Size().x), static_cast<int>(device->Size().y));
    if (!SceneManager::LoadScene(scene)) return false;
    // The pointer rests over the window, away from the buttons, as a reading player's does.
    Input::InjectMouseMove({640, 40});
    // Intro tweens end and the text cache fills: the screen as it sits after a moment.
    for (int i = 0; i < 300; ++i) Engine::Frame(1.0f / 60.0f);
    return true;
  }
  ~IdleRun() {
    Engine::Reset();
    RenderSystem::drawOnlyChanges = false;
    RenderSystem::Install(nullptr);
    Input::ResetState();
    Data_LoaderController::Reset();
    PrefsStore::Install(previous);
  }

 private:
  std::unique_ptr<SdlRenderDevice> device;
  MemoryPrefs prefs;
  PrefsStore* previous = nullptr;
};

// Out of line, so a profiler can count the measured frames apart from the settling ones
// (valgrind --tool=callgrind --toggle-collect='*UnchangedFrame*').
[[gnu::noinline]] void UnchangedFrame() { Engine::Frame(1.0f / 60.0f); }

void IdleFrame(benchmark::State& state, const char* scene) {
  IdleRun run;
  if (!run.Start(scene)) {
    state.SkipWithError("no off-screen renderer or no such scene");
    return;
  }
  int presented = RenderSystem::PresentedFrames();
  uint64_t layouts = UiTree::Passes();
  for (auto _ : state) UnchangedFrame();
  state.counters["presented"] = RenderSystem::PresentedFrames() - presented;
  state.counters["layouts"] = static_cast<double>(UiTree::Passes() - layouts);
  state.SetLabel(std::string(scene) + ", 1280x720, changed parts only");
}

void BM_IdleMenuFrame(benchmark::State& state) { IdleFrame(state, "MainScene"); }
BENCHMARK(BM_IdleMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_IdleMapFrame(benchmark::State& state) { IdleFrame(state, "Maps"); }
BENCHMARK(BM_IdleMapFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
