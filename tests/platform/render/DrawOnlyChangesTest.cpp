// A window draws only frames that look different, and only where they differ.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace bv {
namespace {

// 160x120 off screen, 10 pixels per unit, a few boxes; frames drawn the window's way.
class DrawOnlyChangesTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Screen::SetSize(160, 120);
    SdlRenderOptions o;
    o.offscreen = true;
    o.width = 160;
    o.height = 120;
    device = SdlRenderDevice::Create(o);
    ASSERT_NE(device, nullptr);
    // RenderSystem gets a plain pointer while the fixture owns the device, so TearDown must
    // uninstall it before the fixture frees it.
    RenderSystem::Install(device.get());
    RenderSystem::drawOnlyChanges = true;
    GameObject* cam = GameObject::Create("camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 6;
    camera->backgroundColor = {0.2f, 0.3f, 0.5f, 1};
    // The centres climb from (-6, -2) to (6, 2) in steps of 3 across and 1 up. At alpha 0.8 the
    // background shows through, so painting a box twice over would change its colour.
    for (int i = 0; i < 5; ++i)
      boxes.push_back(Box({-6.0f + 3 * i, -2.0f + i}, {2.4f, 1.4f}, {0.9f, 0.2f * i, 0.1f, 0.8f}));
  }
  void TearDown() override {
    // A static switch: left on, it would make later tests skip frames.
    RenderSystem::drawOnlyChanges = false;
    RenderSystem::Install(nullptr);
    EngineFixture::TearDown();
    Screen::SetSize(1280, 720);
  }
  SpriteRenderer* Box(Vector2 at, Vector2 size, Color colour) {
    GameObject* go = GameObject::Create("box");
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->shape = SpriteShape::Box;
    r->size = size;
    r->color = colour;
    return r;
  }
  int Presented(int frames) {
    // The counter runs on across calls, so only the difference belongs to these frames.
    int before = RenderSystem::PresentedFrames();
    Frames(frames);
    return RenderSystem::PresentedFrames() - before;
  }
  // The frame as shown, and the same scene drawn whole from scratch.
  void ShownAndWhole(Image& shown, Image& whole) {
    // The shown frame has to be read first, because the full redraw below replaces it.
    ASSERT_TRUE(device->ReadPixels(shown, 4));
    RenderSystem::drawOnlyChanges = false;
    Frames(1);
    ASSERT_TRUE(device->ReadPixels(whole, 4));
    // Back to partial drawing, with one full frame shown at once. It uses up the Invalidate, so
    // the next Presented(1) counts only the next change.
    RenderSystem::drawOnlyChanges = true;
    RenderSystem::Invalidate();
    Frames(1);
  }

  std::unique_ptr<SdlRenderDevice> device;
  Camera* camera = nullptr;
  std::vector<SpriteRenderer*> boxes;
};

TEST_F(DrawOnlyChangesTest, StillSceneIsShownOnceAndAgainOnlyWhenSomethingVisibleChanges) {
  // The first frame is shown because nothing was before; the other nine look the same and are
  // skipped.
  EXPECT_EQ(Presented(10), 1);
  // The box started at (-3, -1). A shift of 0.001 units at 10 pixels per unit is too small to be
  // worth a frame.
  boxes[1]->transform()->SetPosition({-3, -1.0f + 0.001f});  // a hundredth of a pixel
  EXPECT_EQ(Presented(5), 0);
  boxes[1]->transform()->SetPosition({-3, -0.5f});  // five pixels
  EXPECT_EQ(Presented(5), 1);
  boxes[2]->color = {0, 1, 0, 1};
  EXPECT_EQ(Presented(5), 1);
  // Nothing in the scene has changed, yet one frame must be shown, and only one: the request is
  // used up by it.
  RenderSystem::Invalidate();  // the window was uncovered
  EXPECT_EQ(Presented(5), 1);
  RenderSystem::drawOnlyChanges = false;
  EXPECT_EQ(Presented(5), 5);  // tests and screenshots draw every frame
}

TEST_F(DrawOnlyChangesTest, RedrawingTheChangedPartsGivesTheWholeFramesPixels) {
  struct Change {
    const char* what;
    void (*apply)(std::vector<SpriteRenderer*>&);
  };
  const Change changes[] = {
      {"move",
       [](auto& b) {
         b[0]->transform()->SetPosition({-5.3f, -1.7f});
       }},
      {"recolour over others",
       [](auto& b) {
         b[3]->color = {0, 0, 1, 0.5f};
       }},
      {"hide", [](auto& b) { b[2]->gameObject()->SetActive(false); }},
      {"rotate", [](auto& b) { b[4]->transform()->SetRotation(33); }},
      {"move under another",
       [](auto& b) {
         b[1]->transform()->SetPosition({0.4f, 0.2f});
       }},
      {"move out of the frame",
       [](auto& b) {
         b[0]->transform()->SetPosition({30, 0});
       }},
      {"move back half into it",
       [](auto& b) {
         b[0]->transform()->SetPosition({8, 0});
       }},
  };
  Frames(2);
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply(boxes);
    ASSERT_EQ(Presented(1), 1);
    Image shown, whole;
    ShownAndWhole(shown, whole);
    ASSERT_EQ(shown.pixels.size(), whole.pixels.size());
    size_t differ = 0;
    for (size_t i = 0; i < shown.pixels.size(); ++i) differ += shown.pixels[i] != whole.pixels[i];
    EXPECT_EQ(differ, 0u);
  }
}

// A draw that cannot reach the frame, or the clip rectangle in force, is not kept at all: a
// long list scrolled mostly out of view costs only what shows.
TEST_F(DrawOnlyChangesTest, DrawsThatCannotShowAreLeftOutOfTheList) {
  DrawList list;
  list.Begin(*device);
  const Vector2 square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  auto at = [&](float x, float y) {
    std::vector<Vector2> p;
    for (Vector2 v : square) p.push_back({v.x + x, v.y + y});
    return p;
  };
  list.FillPolygon(at(20, 20), {1, 0, 0, 1});   // inside
  list.FillPolygon(at(400, 20), {1, 0, 0, 1});  // right of the 160-pixel frame
  list.FillEllipse({-50, 50}, {5, 5}, 0, {1, 0, 0, 1});
  list.FillPolygon(at(155, 20), {1, 0, 0, 1});  // half in
  list.PushClipRect({0, 0, 40, 40});
  list.FillPolygon(at(60, 60), {1, 0, 0, 1});  // in the frame, outside the clip
  list.FillRoundedRect({5, 5, 10, 10}, 2, {0, 1, 0, 1});
  list.PopClipRect();
  list.FillPolygon(at(60, 60), {1, 0, 0, 1});  // the clip is gone
  std::vector<DrawList::Kind> kinds;
  for (const auto& c : list.Commands()) kinds.push_back(c.kind);
  using K = DrawList::Kind;
  EXPECT_EQ(kinds, (std::vector<K>{K::Polygon, K::Polygon, K::PushClip, K::RoundedRect, K::PopClip,
                                   K::Polygon}));
}

}  // namespace
}  // namespace bv
