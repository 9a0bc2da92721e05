// Frame cost of a battle-sized physics scene: 500 boxes and circles falling onto the ground and
// piling up, 200 behaviours with trivial Update and FixedUpdate, frames of 1/60 s (so five
// frames in six hold a 1/50 s physics step).
#include <benchmark/benchmark.h>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace bv;

constexpr int kBodies = 500;
constexpr int kBehaviours = 200;
constexpr float kFrame = 1.0f / 60.0f;

class Ticker : public Behaviour {
 public:
  int updates = 0;
  int steps = 0;
  void Update() override { ++updates; }
  void FixedUpdate() override { ++steps; }
};

void BuildScene() {
  Engine::Reset();
  Random::InitState(7);
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition(Vector3{0, -0.5f, 0});
  ground->AddComponent<BoxCollider2D>()->SetSize({60, 1});
  for (int i = 0; i < kBodies; ++i) {
    GameObject* go = GameObject::Create("Body");
    int column = i % 25, row = i / 25;
    go->transform()->SetPosition(
        Vector3{-15 + column * 1.2f + Random::Range(-0.1f, 0.1f), 1 + row * 1.2f, 0});
    go->AddComponent<Rigidbody2D>();
    float size = Random::Range(0.5f, 0.9f);
    if (i % 2 == 0) {
      go->AddComponent<BoxCollider2D>()->SetSize({size, size});
    } else {
      go->AddComponent<CircleCollider2D>()->SetRadius(size * 0.5f);
    }
    // Some of the bodies carry the behaviours, so their contacts are delivered too.
    if (i < kBehaviours) go->AddComponent<Ticker>();
  }
  Engine::Frame(kFrame);  // first-frame hooks
}

// The first two seconds: everything falls, lands and piles.
void BM_FrameFallingAndPiling(benchmark::State& state) {
  int frame = 0;
  BuildScene();
  for (auto _ : state) {
    if (frame == 120) {
      state.PauseTiming();
      BuildScene();
      frame = 0;
      state.ResumeTiming();
    }
    Engine::Frame(kFrame);
    ++frame;
  }
  state.counters["bodies"] = kBodies;
  Engine::Reset();
}
BENCHMARK(BM_FrameFallingAndPiling)->Unit(benchmark::kMicrosecond);

// The pile after it has settled (sleeping bodies cost little).
void BM_FrameSettledPile(benchmark::State& state) {
  BuildScene();
  for (int i = 0; i < 600; ++i) Engine::Frame(kFrame);
  for (auto _ : state) Engine::Frame(kFrame);
  Engine::Reset();
}
BENCHMARK(BM_FrameSettledPile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
