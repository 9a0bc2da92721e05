// Cost of one shell hole in a level's ground sprite, the chain colliders rebuilt with it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/kits/DestructibleSprite.h"
#include "platform/kits/DestructibleSprites.h"
#include "platform/physics/Physics2D.h"

namespace {

using namespace bv;

float Top(float x) { return 8 + 4 * std::sin(x * 0.11f) + 2 * std::sin(x * 0.37f); }

// 200 x 30 units of rolling ground, as a level lays it out.
DestructibleSprite* LevelGround() {
  Engine::Reset();
  GameObject* go = GameObject::Create("Ground");
  auto* ground = go->AddComponent<DestructibleSprite>();
  ground->outline = {{-100, -15}, {100, -15}};
  for (int i = 0; i <= 40; ++i) {
    float x = 100 - i * 5.0f;
    ground->outline.push_back({x, Top(x)});
  }
  ground->Rebuild();
  return ground;
}

// Where shells land: along the surface first, then into the craters they left.
std::vector<Vector2> Impacts() {
  std::vector<Vector2> spots;
  for (float depth = 0; depth <= 9; depth += 3)
    for (float x = -96; x <= 96; x += 4.5f) spots.push_back({x, Top(x) - depth});
  return spots;
}

// What a shell hitting the ground asks for: a (5, 5) crater of ordinary earth. With
// settle, the physics step after it is timed too: it wakes what lies on the new chains.
template <bool Settle>
void ShellStamp(benchmark::State& state) {
  std::vector<Vector2> spots = Impacts();
  LevelGround();
  std::size_t next = 0;
  const char* shapes[] = {"stamps/crater1", "stamps/crater2", "stamps/crater3"};
  for (auto _ : state) {
    if (next == spots.size()) {
      state.PauseTiming();
      LevelGround();
      next = 0;
      state.ResumeTiming();
    }
    Vector2 at = spots[next];
    benchmark::DoNotOptimize(
        DestructibleSprites::StampAll(at, {5, 5}, 90, shapes[next % 3], 10, ~0u));
    ++next;
    // Shells land frames apart, and each physics step settles the new fixtures.
    if (!Settle) state.PauseTiming();
    Engine::Frame(Time::fixedDeltaTime());
    if (!Settle) state.ResumeTiming();
  }
  Engine::Reset();
}
BENCHMARK_TEMPLATE(ShellStamp, false)->Name("ShellStamp")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(ShellStamp, true)->Name("ShellStampAndStep")->Unit(benchmark::kMicrosecond);

// The point probe a shell's blast and the game's checks use, down in solid ground.
void PointProbe(benchmark::State& state) {
  LevelGround();
  float x = -90;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Physics2D::OverlapPoint({x, -5}));
    x = x > 90 ? -90 : x + 0.7f;
  }
  Engine::Reset();
}
BENCHMARK(PointProbe)->Unit(benchmark::kMicrosecond);

// Loading a level: the mask, the painted picture and every chunk's colliders.
void BuildLevelGround(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LevelGround());
  Engine::Reset();
}
BENCHMARK(BuildLevelGround)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
