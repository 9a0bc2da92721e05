// One frame of the battle "Level1-1" with 20 shells in flight over the field: the game's
// own cost (behaviours, physics, contacts, craters when they land) without drawing, and the
// same frame drawn at 1280x720 by the off-screen software renderer. Shells that land are
// replaced, so twenty stay in the air. And the frames of "Level1-2" right after every mine,
// barrel and block on the field goes off at once, with their blasts, chains and debris. And
// the frames of "Level1-4" with its whole air raid diving and bombing at once. And ten seconds
// of any level of the campaign with its planes brought in at once (BM_LevelFrame/Level1-N), to
// find the heaviest.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/BarellGasController.h"
#include "combat/HpBlockController.h"
#include "combat/MineController.h"
#include "combat/ShellController.h"
#include "core/Data_LoaderController.h"
#include "enemies/AirPlaneController.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/input/Screen.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderDevice.h"
#include "player/TankAiming.h"

namespace {

using namespace bv;

class BattleRun {
 public:
  bool Start(bool draw, const char* level = "Level1-1") {
    if (draw) {
      SdlRenderOptions o;
      o.offscreen = true;
      device = SdlRenderDevice::Create(o);
      if (!device) return false;
      RenderSystem::Install(device.get());
      Screen::SetSize(1280, 720);
    }
    Engine::Reset();
    Data_LoaderController::Reset();
    Random::InitState(7);
    ContentLibrary::Install();
    if (!SceneManager::LoadScene(level)) return false;
    for (int i = 0; i < 120; ++i) Engine::Frame(1.0f / 60.0f);
    return true;
  }
  ~BattleRun() {
    Engine::Reset();
    RenderSystem::Install(nullptr);
  }

  // Tops the sky up to twenty shells, dropped from high over the field in a spread.
  void KeepShellsInFlight() {
    std::erase_if(shells, [](const Ref<GameObject>& s) { return !s; });
    while (shells.size() < 20) {
      float x = Random::Range(-20.0f, 60.0f);
      GameObject* s = Instantiate(Prefab("shells/Shell"), Vector3{x, 70, 0}, 270);
      if (!s) return;
      if (auto* sc = s->GetComponent<ShellController>()) sc->damage = 10;
      if (auto* rb = s->GetComponent<Rigidbody2D>())
        rb->SetVelocity({Random::Range(-3.0f, 3.0f), -2});
      shells.push_back(s);
    }
  }

 private:
  std::unique_ptr<SdlRenderDevice> device;
  std::vector<Ref<GameObject>> shells;
};

void RunFrames(benchmark::State& state, bool draw, bool onlyChanges = false) {
  RenderSystem::drawOnlyChanges = onlyChanges;
  BattleRun run;
  if (!run.Start(draw)) {
    state.SkipWithError("Level1-1 did not load (or no off-screen renderer)");
    return;
  }
  for (auto _ : state) {
    run.KeepShellsInFlight();
    Engine::Frame(1.0f / 60.0f);
  }
  RenderSystem::drawOnlyChanges = false;
}

void BM_BattleFrame20Shells(benchmark::State& state) {
  RunFrames(state, false);
  state.SetLabel("Level1-1, 20 shells in flight, no drawing");
}
BENCHMARK(BM_BattleFrame20Shells)->Unit(benchmark::kMicrosecond);

void BM_BattleFrame20ShellsDrawn(benchmark::State& state) {
  RunFrames(state, true);
  state.SetLabel("Level1-1, 20 shells in flight, 1280x720 software drawing");
}
BENCHMARK(BM_BattleFrame20ShellsDrawn)->Unit(benchmark::kMicrosecond);

// As a window draws it: the frame recorded, compared with the last one, and only the
// rectangles where it differs drawn again.
void BM_BattleFrame20ShellsDrawnChanges(benchmark::State& state) {
  RunFrames(state, true, true);
  state.SetLabel("Level1-1, 20 shells in flight, 1280x720 software, changed parts only");
}
BENCHMARK(BM_BattleFrame20ShellsDrawnChanges)->Unit(benchmark::kMicrosecond);

// Sets off every hazard in the battle: mines and barrels blow, blocks break.
void SetOffEveryHazard() {
  for (Scene* scene : Engine::LoadedScenes()) {
    for (auto& o : scene->objects()) {
      if (auto* mine = o->GetComponent<MineController>()) mine->KillMine(true);
      if (auto* barrel = o->GetComponent<BarellGasController>()) barrel->HitBarrels(1000);
      if (auto* block = o->GetComponent<HpBlockController>()) block->KillBlock();
    }
  }
}

void BM_Level12EveryHazardGoingOff(benchmark::State& state) {
  constexpr int kFramesAfter = 45;  // the blasts last half a second; the debris flies on
  BattleRun run;
  if (!run.Start(false, "Level1-2")) {
    state.SkipWithError("Level1-2 did not load");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    if (frame == 0) SetOffEveryHazard();
    Engine::Frame(1.0f / 60.0f);
    if (++frame == kFramesAfter) {
      state.PauseTiming();
      run.Start(false, "Level1-2");
      frame = 0;
      state.ResumeTiming();
    }
  }
  state.SetLabel("Level1-2, the 45 frames after every hazard goes off, no drawing");
}
BENCHMARK(BM_Level12EveryHazardGoingOff)->Unit(benchmark::kMicrosecond);

// Brings every plane of the raid over the player's tank at once, each a little further out.
void BringTheRaidIn() {
  TankAiming* tank = TankAiming::Instance.Get();
  const float x = tank ? tank->transform()->position().x : 0;
  float offset = 20;
  for (Scene* scene : Engine::LoadedScenes()) {
    for (auto& o : scene->objects()) {
      if (!o->GetComponent<AirPlaneController>()) continue;
      o->transform()->SetPosition({x + offset, 20, 0});
      offset += 8;
    }
  }
}

void BM_Level14AirRaid(benchmark::State& state) {
  constexpr int kRaidFrames = 300;  // five seconds of diving, rockets and bombs
  BattleRun run;
  if (!run.Start(false, "Level1-4")) {
    state.SkipWithError("Level1-4 did not load");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    if (frame == 0) BringTheRaidIn();
    Engine::Frame(1.0f / 60.0f);
    if (++frame == kRaidFrames) {
      state.PauseTiming();
      run.Start(false, "Level1-4");
      frame = 0;
      state.ResumeTiming();
    }
  }
  state.SetLabel("Level1-4, the whole air raid over the tank at once, no drawing");
}
BENCHMARK(BM_Level14AirRaid)->Unit(benchmark::kMicrosecond);

// The first ten seconds of the level while the tank sits still: every gun on the field finds
// it and fires, soldiers shoot, planes dive on it, shells dig the ground and break what stands.
void LevelFrames(benchmark::State& state, const std::string& level) {
  constexpr int kFrames = 600;
  BattleRun run;
  if (!run.Start(false, level.c_str())) {
    state.SkipWithError((level + " did not load").c_str());
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    if (frame == 0) BringTheRaidIn();
    Engine::Frame(1.0f / 60.0f);
    if (++frame == kFrames) {
      state.PauseTiming();
      run.Start(false, level.c_str());
      frame = 0;
      state.ResumeTiming();
    }
  }
  state.SetLabel(level + ", ten seconds under fire, planes over the tank, no drawing");
}

const bool levelFramesRegistered = [] {
  for (int n = 1; n <= 21; ++n) {
    const std::string level = "Level1-" + std::to_string(n);
    benchmark::RegisterBenchmark(("BM_LevelFrame/" + level).c_str(), LevelFrames, level)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
