// A busy battle frame on the off-screen software renderer at 1280x720: sky, ground texture,
// a few hundred shapes, sprites and thirty labels.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameDiff.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using namespace bv;

// Builds one fixed battle-like picture for the benchmarks below to draw, record or measure. Make
// must return true before anything else is used, since it creates the device and both textures.
// The device is declared first, so it is destroyed last and outlives the textures it made.
struct BusyScene {
  std::unique_ptr<SdlRenderDevice> device;
  std::shared_ptr<Texture> ground, sprite;
  std::vector<std::vector<Vector2>> polygons;
  std::vector<std::string> labels;

  bool Make() {
    SdlRenderOptions o;
    o.offscreen = true;
    o.width = 1280;
    o.height = 720;
    device = SdlRenderDevice::Create(o);
    if (!device) return false;
    std::vector<uint8_t> px(1280 * 256 * 4);
    // The index counts bytes, four to a pixel, so (i / 4) % 1280 is the column. Columns 0 to 39
    // are transparent and the rest opaque: i = 160 is pixel 40, the first opaque one of the top
    // row.
    for (size_t i = 0; i < px.size(); i += 4) {
      px[i] = 90, px[i + 1] = 70, px[i + 2] = 40;
      px[i + 3] = (i / 4) % 1280 < 40 ? 0 : 255;
    }
    ground = device->CreateTexture(1280, 256, px.data());
    // Every byte is 200, alpha included, so the sprite is a translucent grey and has to be
    // blended.
    std::vector<uint8_t> spx(64 * 64 * 4, 200);
    sprite = device->CreateTexture(64, 64, spx.data());
    for (int i = 0; i < 60; ++i) {
      std::vector<Vector2> p;
      // Multiplying and taking the remainder scatters the shapes without a random source, so each
      // run draws the same picture. Shape 13 gets 13 * 97 = 1261, which wraps to 61 and gives cx =
      // 101.
      float cx = 40.0f + (i * 97) % 1200, cy = 80.0f + (i * 53) % 560;
      for (int k = 0; k < 7; ++k) {
        // The radii alternate between 30 and 12, which makes the outline concave. With seven
        // points, the last and the first both lie at 30.
        float a = k * 2 * Mathf::PI / 7, r = k % 2 ? 12.0f : 30.0f;
        p.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
      }
      polygons.push_back(p);
    }
    for (int i = 0; i < 30; ++i)
      labels.push_back("Score " + std::to_string(i * 125) + " <size=30>x" + std::to_string(i) +
                       "</size>");
    return true;
  }

  void Frame() {
    device->BeginFrame({0, 0, 0, 1});
    Draw(*device);
    device->EndFrame();
  }

  // The target is a parameter so that the same calls can go to the real renderer or into a
  // DrawList, as the recording benchmark does.
  void Draw(RenderDevice& d) {
    d.FillGradientRect({0, 0, 1280, 720}, {0.35f, 0.55f, 0.9f, 1}, {0.85f, 0.9f, 1, 1});
    TextureDraw g;
    g.dest = {0, 464, 1280, 256};
    d.DrawTexture(*ground, g);
    for (const auto& p : polygons) d.FillPolygon(p, {0.4f, 0.35f, 0.2f, 1});
    // The radii run from 4 to 23 and the colour is translucent, so overlapping circles blend with
    // what is already there.
    for (int i = 0; i < 120; ++i)
      d.FillCircle({20.0f + (i * 71) % 1240, 30.0f + (i * 37) % 660}, 4.0f + i % 20,
                   {0.9f, 0.3f, 0.1f, 0.6f});
    for (int i = 0; i < 60; ++i)
      d.FillRoundedRect({10.0f + (i * 113) % 1200, 10.0f + (i * 29) % 680, 60, 24}, 8,
                        {0.1f, 0.1f, 0.1f, 0.7f});
    for (int i = 0; i < 60; ++i) {
      Vector2 a{10.0f + (i * 83) % 1260, 10.0f + (i * 41) % 700};
      d.DrawLine(a, a + Vector2{80, 30}, 1.0f + i % 5, {1, 1, 1, 0.8f}, LineCap::Round);
    }
    for (int i = 0; i < 12; ++i) {
      TextureDraw s;
      s.dest = {40.0f + i * 100, 400, 64, 64};
      s.rotation = i * 15.0f;
      s.tint = {1, 0.8f, 0.8f, 1};
      d.DrawTexture(*sprite, s);
    }
    TextStyle style;
    style.size = 22;
    style.shadowColour = {0, 0, 0, 0.5f};
    // Five labels to a row: label 7 is in column 2 of row 1, at (520, 60). The division is on
    // whole numbers, which keeps each row level.
    for (size_t i = 0; i < labels.size(); ++i)
      d.DrawTextAt(labels[i], {20.0f + (i % 5) * 250, 20.0f + (i / 5) * 40.0f}, style);
  }
};

void BM_BusyFrameSoftware(benchmark::State& state) {
  BusyScene scene;
  if (!scene.Make()) {
    state.SkipWithError("no off-screen renderer");
    return;
  }
  scene.Frame();  // warms the text cache, as any frame after the first
  for (auto _ : state) scene.Frame();
  // The counts come from Draw: 60 polygons, 120 circles, 60 rounded rectangles and 60 lines, then
  // the ground with 12 sprites, then the labels. Keep this text in step with it.
  state.SetLabel("1280x720, 300 shapes, 13 textures, 30 texts");
}
BENCHMARK(BM_BusyFrameSoftware)->Unit(benchmark::kMillisecond);

void BM_MeasureText(benchmark::State& state) {
  BusyScene scene;
  if (!scene.Make()) {
    state.SkipWithError("no off-screen renderer");
    return;
  }
  // One iteration measures all thirty labels, so the reported time is for the whole set.
  for (auto _ : state)
    for (const auto& l : scene.labels) benchmark::DoNotOptimize(scene.device->MeasureText(l, 22));
}
BENCHMARK(BM_MeasureText)->Unit(benchmark::kMicrosecond);

// The same load as scene objects: 300 sprite renderers of every shape, rotated, through a
// camera (transforms, culling, sorting and drawing).
void BM_SceneFrameSoftware(benchmark::State& state) {
  SdlRenderOptions o;
  o.offscreen = true;
  auto device = SdlRenderDevice::Create(o);
  if (!device) {
    state.SkipWithError("no off-screen renderer");
    return;
  }
  Engine::Reset();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>()->orthographicSize = 9;
  for (int i = 0; i < 300; ++i) {
    GameObject* go = GameObject::Create("sprite");
    // The remainder is taken in whole numbers before the division by 10.0f, giving x from -15 to
    // 14.9 and y from -8 to 7.9. Object 10 lands at (-8, -3).
    go->transform()->SetPosition({-15.0f + (i * 37) % 300 / 10.0f, -8.0f + (i * 53) % 160 / 10.0f});
    go->transform()->SetRotation(i * 13.0f);
    SpriteRenderer* r = go->AddComponent<SpriteRenderer>();
    // Cycles through four shapes by number. Each renderer gets the outline, radius, size and width
    // alike, so the loop needs no case per shape.
    r->shape = static_cast<SpriteShape>(i % 4);
    r->points = {{0, 0}, {1, 0}, {1, 0.4f}, {0.4f, 0.4f}, {0.4f, 1}, {0, 1}};
    r->radius = 0.4f;
    r->size = {1.2f, 0.6f};
    r->cornerRadius = 0.15f;
    r->width = 0.08f;
    r->color = {0.2f + (i % 7) / 10.0f, 0.5f, 0.3f, 0.9f};
    // The orders repeat every five objects, so they disagree with the order of creation and the
    // sort has work to do.
    r->sortingOrder = i % 5;
  }
  auto frame = [&] {
    device->BeginFrame({0, 0, 0, 1});
    RenderSystem::DrawScene(*device);
    device->EndFrame();
  };
  frame();
  for (auto _ : state) frame();
  // Clears the scene while the local device still exists.
  Engine::Reset();
  state.SetLabel("1280x720, 300 sprite renderers");
}
BENCHMARK(BM_SceneFrameSoftware)->Unit(benchmark::kMillisecond);

// What an unchanged window frame costs: the busy frame recorded into a draw list and
// compared with the last one; nothing is drawn.
void BM_RecordAndCompareBusyFrame(benchmark::State& state) {
  BusyScene scene;
  if (!scene.Make()) {
    state.SkipWithError("no off-screen renderer");
    return;
  }
  scene.Frame();
  RenderDevice* real = scene.device.get();
  DrawList last, next;
  std::vector<Rect> changed;
  auto capture = [&](DrawList& list) {
    list.Begin(*real);
    scene.Draw(list);
  };
  // Recorded once and kept as the reference. Draw has no changing input, so next repeats the same
  // calls in each iteration.
  capture(last);
  for (auto _ : state) {
    capture(next);
    benchmark::DoNotOptimize(FrameDiff::Changed(last, next, real->Size(), changed));
    benchmark::DoNotOptimize(next.CoarseHash() == last.CoarseHash());
  }
  state.SetLabel("300 shapes, 13 textures, 30 texts: record, fingerprint, compare");
}
BENCHMARK(BM_RecordAndCompareBusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
