// Cost of one shell hole in a level-sized ground and of blowing a block apart.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/kits/DestructibleGround.h"
#include "platform/kits/SpriteSlicer.h"

namespace {

using namespace bv;

constexpr float kCellSize = 0.05f;

// 200 x 30 units of ground with a rolling top, as a level's ground sprite.
DestructibleGround LevelGround() {
  std::vector<Vector2> outline{{-100, -15}, {100, -15}};
  for (int i = 0; i <= 40; ++i) {
    float x = 100 - i * 5.0f;
    outline.push_back({x, 8 + 4 * std::sin(x * 0.11f) + 2 * std::sin(x * 0.37f)});
  }
  GroundSettings settings;
  settings.cellSize = kCellSize;
  return DestructibleGround::FromOutline(outline, {-100, -15, 200, 30},
                                         Color(0.45f, 0.35f, 0.2f, 1), settings);
}

// Fresh spots of buried ground, so every stamp cuts a whole hole.
std::vector<Vector2> Spots() {
  std::vector<Vector2> spots;
  for (float y = -12; y <= 0; y += 3.5f)
    for (float x = -97; x <= 97; x += 3.5f) spots.push_back({x, y});
  return spots;
}

template <bool WithPicture>
void StampRadius15(benchmark::State& state) {
  std::vector<Vector2> spots = Spots();
  auto ground = std::make_unique<DestructibleGround>(LevelGround());
  ground->TakeChangedChunks();
  std::size_t next = 0;
  std::size_t chunks = 0;
  for (auto _ : state) {
    if (next == spots.size()) {
      state.PauseTiming();
      ground = std::make_unique<DestructibleGround>(LevelGround());
      next = 0;
      state.ResumeTiming();
    }
    Vector2 centre = spots[next++];
    if (WithPicture) {
      StampCut cut = ground->Stamp(centre, StampShape::Circle(), {3, 3}, 90, 1.0f);
      benchmark::DoNotOptimize(cut.rect);
    } else {
      StampCut cut = ground->Mask().Stamp(centre, StampShape::Circle(), {3, 3}, 90, 1.0f);
      ground->Contours().Rebuild(ground->Mask(), cut.rect);
    }
    chunks += ground->TakeChangedChunks().size();
  }
  state.counters["chunks_per_stamp"] = static_cast<double>(chunks) / state.iterations();
}

// Mask cut plus the contour rebuild of the chunks it touched.
void BM_StampCircleR15(benchmark::State& state) { StampRadius15<false>(state); }
BENCHMARK(BM_StampCircleR15)->Unit(benchmark::kMicrosecond);

// The same with the scorched picture updated too, as the game does it.
void BM_StampCircleR15WithPicture(benchmark::State& state) { StampRadius15<true>(state); }
BENCHMARK(BM_StampCircleR15WithPicture)->Unit(benchmark::kMicrosecond);

// Level load: the whole mask traced once.
void BM_BuildLevelGround(benchmark::State& state) {
  for (auto _ : state) {
    DestructibleGround ground = LevelGround();
    benchmark::DoNotOptimize(ground.Contours().ChunkCount());
  }
}
BENCHMARK(BM_BuildLevelGround)->Unit(benchmark::kMillisecond);

void BM_SliceBox2x2SixCuts(benchmark::State& state) {
  std::vector<Vector2> box{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  std::mt19937 engine(7);
  std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
  SpriteSlicer::UniformSource random = [&] { return uniform(engine); };
  std::size_t pieces = 0;
  for (auto _ : state) {
    std::vector<SlicePiece> out = SpriteSlicer::Slice(box, 6, random);
    pieces += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["pieces"] = static_cast<double>(pieces) / state.iterations();
}
BENCHMARK(BM_SliceBox2x2SixCuts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
