/*
 * Renders small scenes through RenderSystem into a 160x120 off-screen device and checks the pixels
 * that come back. Tests build boxes and cameras with the fixture's helpers, call Draw to run one
 * engine frame and read it, then look at single points with At and Is or add up a colour with
 * Coverage. Since the main camera shows 10 pixels per unit, a shape's area in units times 100 is
 * its expected coverage. RenderSystem, SpriteTextures and Screen keep state between tests, so
 * TearDown resets them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "AllocationCounter.h"
#include "OffscreenFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectSerializer.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteTextures.h"
#include "support/EngineFixture.h"

namespace bv {
namespace {

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// A 160x120 off-screen frame, the Screen the same size, and a main camera at the origin
// seeing 12 units high: 10 pixels per unit, world (0, 0) at pixel (80, 60).
class RenderSystemTest : public test::EngineFixture {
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
    RenderSystem::Install(device.get());
    camera = MakeCamera("MainCamera", {0, 0, 0, 1});
  }
  // The device is a member and is freed only after this has run, so RenderSystem has let go of it
  // by then and the texture cache is emptied while it still exists.
  void TearDown() override {
    RenderSystem::Install(nullptr);
    SpriteTextures::SetLoader({});
    SpriteTextures::Clear();
    EngineFixture::TearDown();
    Screen::SetSize(1280, 720);
  }

  // A half height of 6 shows 12 units on the 120 pixels. Cameras share one position, so they
  // differ only in what a test changes.
  Camera* MakeCamera(const char* tag, Color background, float depth = 0) {
    GameObject* go = GameObject::Create("camera");
    go->tag = tag;
    go->transform()->SetPosition({0, 0, -10});
    Camera* c = go->AddComponent<Camera>();
    c->orthographicSize = 6;
    c->backgroundColor = background;
    c->depth = depth;
    return c;
  }
  SpriteRenderer* Box(Vector2 at, Vector2 size, Color colour, int order = 0) {
    GameObject* go = GameObject::Create("box");
    go->transform()->SetPosition(at);
    SpriteRenderer* r = go->AddComponent<SpriteRenderer>();
    r->shape = SpriteShape::Box;
    r->size = size;
    r->color = colour;
    r->sortingOrder = order;
    return r;
  }
  // Renders one frame and reads it.
  void Draw() {
    Frames(1);
    // A failed ASSERT in a helper leaves only the helper; the test itself goes on with the old
    // frame.
    ASSERT_TRUE(device->ReadPixels(frame, 3));
  }
  // Pixel colour at a world point.
  Color At(Vector2 world) const {
    // World y goes up and pixel y down, hence the minus: (2, 1) is pixel (100, 50). The mapping
    // assumes the fixture's first camera setup and doesn't follow later changes. Points have to
    // stay within 8 units across and 6 up or down, or the pixel lies outside the frame.
    int x = static_cast<int>(std::floor(80 + world.x * 10)),
        y = static_cast<int>(std::floor(60 - world.y * 10));
    const uint8_t* p = frame.At(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  static bool Is(Color c, Color want) {
    // 0.05 is about 12 of 255 steps, enough for rounding in blending. Alpha isn't compared.
    return std::fabs(c.r - want.r) < 0.05f && std::fabs(c.g - want.g) < 0.05f &&
           std::fabs(c.b - want.b) < 0.05f;
  }
  double Coverage(int channel) const {
    double sum = 0;
    // Each pixel adds its share of full colour, so soft edges count as fractions and the sum is
    // close to the true area: a red box of 20 by 20 pixels gives about 400.
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x) sum += frame.At(x, y)[channel] / 255.0;
    return sum;
  }

  std::unique_ptr<SdlRenderDevice> device;
  Camera* camera = nullptr;
  Image frame;
};

TEST_F(RenderSystemTest, BoxLandsWhereTheCameraPutsIt) {
  // The box covers x from 1 to 3 and y from 0 to 2. The points at 3.2 and -0.2 lie just outside
  // it.
  Box({2, 1}, {2, 2}, kRed);
  Draw();
  EXPECT_TRUE(Is(At({2, 1}), kRed));
  EXPECT_TRUE(Is(At({2.9f, 1.9f}), kRed));
  EXPECT_TRUE(Is(At({3.2f, 1}), {0, 0, 0, 1}));
  EXPECT_TRUE(Is(At({2, -0.2f}), {0, 0, 0, 1}));
  EXPECT_NEAR(Coverage(0), 20 * 20, 8);

  camera->transform()->SetPosition({2, 1, -10});  // now the box is in the middle
  // Six units on 120 pixels make 20 pixels per unit, so the 2 unit box is 40 pixels wide. At still
  // uses the old scale, but its (0, 0) is the centre pixel either way.
  camera->orthographicSize = 3;                   // and twice as large
  Draw();
  EXPECT_NEAR(Coverage(0), 40 * 40, 12);
  EXPECT_TRUE(Is(At({0, 0}), kRed));
}

TEST_F(RenderSystemTest, HigherSortingOrderDrawsOnTopThenLaterCreated) {
  Box({0, 0}, {4, 4}, kGreen, 1);
  Box({0, 0}, {4, 4}, kBlue, 0);  // created later but below
  Box({3, 0}, {2, 2}, kRed, 5);
  Box({3, 0}, {2, 2}, kBlue, 5);  // same order: the later one wins
  Draw();
  // Only the large pair reaches x = -1, and only the small pair reaches 3.5, so each point tests
  // one rule.
  EXPECT_TRUE(Is(At({-1, 0}), kGreen));
  EXPECT_TRUE(Is(At({3.5f, 0}), kBlue));
}

TEST_F(RenderSystemTest, HiddenRenderersAreSkipped) {
  // Four boxes, each hidden in its own way: the visible flag, an inactive object, zero alpha, and
  // a layer the camera leaves out. One that slipped through would add red.
  SpriteRenderer* a = Box({-4, 0}, {2, 2}, kRed);
  SpriteRenderer* b = Box({0, 0}, {2, 2}, kRed);
  SpriteRenderer* c = Box({4, 0}, {2, 2}, {1, 0, 0, 0});
  SpriteRenderer* d = Box({0, 4}, {2, 2}, kRed);
  a->visible = false;
  b->gameObject()->SetActive(false);
  d->gameObject()->layer = 3;
  // Each layer is one bit of the mask; this clears bit 3 and keeps the rest.
  camera->cullingMask = ~(1 << 3);
  Draw();
  EXPECT_EQ(Coverage(0), 0);
  (void)c;
}

TEST_F(RenderSystemTest, ObjectTransformRotatesScalesAndParents) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({-2, 0});
  parent->transform()->SetRotation(90);
  SpriteRenderer* r = Box({0, 0}, {2, 0.4f}, kRed);
  // With false the box keeps its local position, so it moves along to the parent's (-2, 0) and
  // takes on its quarter turn.
  r->transform()->SetParent(parent->transform(), false);
  r->transform()->SetLocalScale({2, 1, 1});
  Draw();
  // Four units long, turned upright about (-2, 0).
  EXPECT_TRUE(Is(At({-2, 1.8f}), kRed));
  EXPECT_TRUE(Is(At({-2, -1.8f}), kRed));
  EXPECT_FALSE(Is(At({-3.5f, 0}), kRed));
  // Length 2 times scale 2 is 4 units and the thickness stays 0.4, so 40 by 4 pixels.
  EXPECT_NEAR(Coverage(0), 40 * 4, 6);
}

TEST_F(RenderSystemTest, PolygonCircleAndLineShapes) {
  GameObject* go = GameObject::Create("shapes");
  SpriteRenderer* poly = go->AddComponent<SpriteRenderer>();
  poly->shape = SpriteShape::Polygon;
  poly->points = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};  // an L of 5 square units
  poly->color = kRed;
  GameObject* ball = GameObject::Create("ball");
  ball->transform()->SetPosition({-4, 0});
  SpriteRenderer* circle = ball->AddComponent<SpriteRenderer>();
  circle->shape = SpriteShape::Circle;
  circle->radius = 1;
  circle->color = kGreen;
  GameObject* wire = GameObject::Create("wire");
  SpriteRenderer* line = wire->AddComponent<SpriteRenderer>();
  line->shape = SpriteShape::Line;
  line->points = {{-6, -4}, {6, -4}};
  line->width = 0.5f;
  line->color = kBlue;
  Draw();
  EXPECT_NEAR(Coverage(0), 500, 12);
  // A radius of 1 unit is 10 pixels, so the area is PI * 10 * 10.
  EXPECT_NEAR(Coverage(1), Mathf::PI * 100, 8);
  EXPECT_TRUE(Is(At({0.5f, 2.5f}), kRed));
  EXPECT_FALSE(Is(At({2, 2}), kRed));  // the notch of the L
  // Twelve units long, five pixels thick, with round caps.
  EXPECT_NEAR(Coverage(2), 120 * 5 + Mathf::PI * 2.5f * 2.5f, 12);

  // The flip mirrors about the object's origin, not the middle of the shape, so the upright arm
  // moves from x 0..1 to -1..0.
  poly->flipX = true;
  Draw();
  EXPECT_TRUE(Is(At({-0.5f, 2.5f}), kRed));
  EXPECT_FALSE(Is(At({0.5f, 2.5f}), kRed));
}

TEST_F(RenderSystemTest, TexturesStretchFlipAndFill) {
  SpriteTextures::SetLoader([](RenderDevice& d, const std::string& name) {
    // An empty pointer tells the caller that there is no such picture; the last part of this test
    // relies on it.
    if (name != "test/halves") return std::shared_ptr<Texture>();
    std::vector<uint8_t> px{255, 0, 0, 255, 0, 255, 0, 255};  // red | green
    return d.CreateTexture(2, 1, px.data());
  });
  GameObject* go = GameObject::Create("pic");
  SpriteRenderer* r = go->AddComponent<SpriteRenderer>();
  r->shape = SpriteShape::Texture;
  r->texture = "test/halves";
  // Each of the two pixels is stretched over 4 units. The points at -3 and 3 stay clear of the
  // middle, where the colours may blend.
  r->size = {8, 2};
  Draw();
  EXPECT_TRUE(Is(At({-3, 0}), kRed));
  EXPECT_TRUE(Is(At({3, 0}), kGreen));

  r->flipX = true;
  Draw();
  EXPECT_TRUE(Is(At({-3, 0}), kGreen));

  r->flipX = false;
  // Half a fill cuts the right side off instead of squeezing the picture: -3 is still red and 3
  // shows the background.
  r->fillAmount = 0.5f;
  Draw();
  EXPECT_TRUE(Is(At({-3, 0}), kRed));
  EXPECT_TRUE(Is(At({3, 0}), {0, 0, 0, 1}));

  // Size from the picture: 2x1 pixels at 1 pixel per unit, pivot at the bottom-left.
  r->fillAmount = 1;
  // A size of zero means the picture decides: 2 by 1 units here, from x = 0 to 2, so 2.5 is
  // already outside.
  r->size = {0, 0};
  r->pixelsPerUnit = 1;
  r->pivot = {0, 0};
  Draw();
  EXPECT_TRUE(Is(At({0.5f, 0.5f}), kRed));
  EXPECT_TRUE(Is(At({1.5f, 0.5f}), kGreen));
  EXPECT_FALSE(Is(At({2.5f, 0.5f}), kGreen));

  LogCapture log;
  r->texture = "test/missing";
  Draw();
  EXPECT_TRUE(log.Has("test/missing"));
}

TEST_F(RenderSystemTest, CamerasDrawInDepthOrderInsideTheirViewports) {
  // Each camera gets one half of the frame, 80 pixels wide. Both look at the origin, so the one
  // box appears twice, at x = 40 and x = 120.
  camera->rect = {0, 0, 0.5f, 1};
  camera->backgroundColor = kBlue;
  Camera* right = MakeCamera("Untagged", kGreen, 1);
  right->rect = {0.5f, 0, 0.5f, 1};
  Box({0, 0}, {1, 1}, kRed);  // the centre of both views
  Draw();
  EXPECT_EQ(frame.At(5, 60)[2], 255);
  EXPECT_EQ(frame.At(155, 60)[1], 255);
  EXPECT_EQ(frame.At(40, 60)[0], 255);
  EXPECT_EQ(frame.At(120, 60)[0], 255);

  // A full-screen camera over everything, clearing nothing: its sprites land on top.
  Camera* top = MakeCamera("Untagged", kGreen, 5);
  top->clearFlags = CameraClearFlags::Nothing;
  top->orthographicSize = 60;  // the red box shrinks to a dot in its view
  Draw();
  EXPECT_EQ(frame.At(5, 60)[2], 255);  // the blue background of the first camera stays
  // The deepest camera draws last, so once it clears, its green covers everything the other two
  // drew.
  top->clearFlags = CameraClearFlags::SolidColor;
  Draw();
  EXPECT_EQ(frame.At(5, 60)[1], 255);
  EXPECT_EQ(frame.At(5, 60)[2], 0);
}

TEST_F(RenderSystemTest, SpritesAcrossTheViewEdgeStillDraw) {
  // The box runs from -9.5 to -7.5 and the view starts at -8, leaving 5 by 20 pixels. Its centre
  // is out of view, so a check of the centre alone would drop it.
  Box({-8.5f, 0}, {2, 2}, kRed);  // half outside on the left
  Draw();
  EXPECT_NEAR(Coverage(0), 5 * 20, 6);
}

TEST_F(RenderSystemTest, OverlaysDrawAfterCamerasInOrder) {
  Box({0, 0}, {4, 4}, kRed);
  std::vector<int> calls;
  // Added first but with the higher order, so it has to run second. Its rectangle is in device
  // pixels and covers (80, 60), the centre of the red box.
  int late = RenderSystem::AddOverlay(
      [&](RenderDevice& d) {
        calls.push_back(2);
        d.FillRect({70, 50, 20, 20}, kGreen);
      },
      10);
  int early = RenderSystem::AddOverlay([&](RenderDevice&) { calls.push_back(1); }, -5);
  Draw();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_TRUE(Is(At({0, 0}), kGreen));
  RenderSystem::RemoveOverlay(late);
  RenderSystem::RemoveOverlay(early);
  Draw();
  EXPECT_TRUE(Is(At({0, 0}), kRed));
  // Still two calls: neither overlay ran again once removed.
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(RenderSystemTest, OverlayMayRemoveItselfWhileDrawing) {
  int calls = 0, id = 0;
  // id is captured by reference because AddOverlay returns it only after the lambda is made; it is
  // filled in before the first frame draws.
  id = RenderSystem::AddOverlay([&](RenderDevice&) {
    ++calls;
    // The list of overlays changes while it is being drawn, which must neither upset that frame
    // nor leave the overlay in for the next.
    RenderSystem::RemoveOverlay(id);
  });
  Draw();
  Draw();
  EXPECT_EQ(calls, 1);
}

TEST_F(RenderSystemTest, RenderersLoadFromJson) {
  auto json = nlohmann::json::parse(R"({
    "name": "Flag", "position": [-2, 0],
    "components": [{"type": "SpriteRenderer", "shape": "polygon", "color": "#00ff00",
                    "points": [[0, 0], [3, 1.5], [0, 3]], "sortingOrder": 4, "flipX": true}]
  })");
  std::string error;
  GameObject* go = ObjectSerializer::Build(json, Engine::ActiveScene(), nullptr, "test", error);
  ASSERT_NE(go, nullptr) << error;
  Engine::ActivateTree(go);
  SpriteRenderer* r = go->GetComponent<SpriteRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->shape, SpriteShape::Polygon);
  EXPECT_EQ(r->points.size(), 3u);
  EXPECT_EQ(r->sortingOrder, 4);
  Draw();
  // The triangle's tip is 3 units from its origin at x = -2. Flipped, it points left to -5, so
  // -2.5 is inside and -1.5, inside without the flip, is empty.
  EXPECT_TRUE(Is(At({-2.5f, 1.5f}), kGreen));  // mirrored to the left of its origin
  EXPECT_FALSE(Is(At({-1.5f, 1.5f}), kGreen));

  LogCapture log;
  auto bad =
      nlohmann::json::parse(R"({"components": [{"type": "SpriteRenderer", "shape": "star"}]})");
  GameObject* other = ObjectSerializer::Build(bad, Engine::ActiveScene(), nullptr, "test", error);
  ASSERT_NE(other, nullptr);
  // An unknown shape name is logged and the default box stays, so a typo in the data doesn't stop
  // the object from being built.
  EXPECT_EQ(other->GetComponent<SpriteRenderer>()->shape, SpriteShape::Box);
  EXPECT_TRUE(log.Has("shape \"star\""));
}

TEST_F(RenderSystemTest, SteadySceneDrawAllocatesNothing) {
  SpriteTextures::SetLoader([](RenderDevice& d, const std::string&) {
    std::vector<uint8_t> px(16, 255);
    return d.CreateTexture(2, 2, px.data());
  });
  // The index picks one of five shapes and one of three sorting orders, so drawing and sorting
  // both get a mix. Points, texture and corner radius are set on all of them, so each shape finds
  // what it needs.
  for (int i = 0; i < 20; ++i) {
    SpriteRenderer* r = Box({-7.0f + i * 0.7f, (i % 5) - 2.0f}, {1, 1}, kRed, i % 3);
    r->shape = static_cast<SpriteShape>(i % 5);
    r->points = {{0, 0}, {1, 0}, {1, 1}, {0.5f, 0.3f}, {0, 1}};
    r->texture = "any";
    r->cornerRadius = 0.3f;
    r->transform()->SetRotation(i * 17.0f);
  }
  int overlay = RenderSystem::AddOverlay([](RenderDevice& d) {
    d.FillRect({0, 0, 10, 10}, kBlue);
  });
  // Draws straight through the device instead of running an engine frame, which keeps allocations
  // made elsewhere in the engine out of the count.
  auto frameOnce = [&] {
    device->BeginFrame({0, 0, 0, 1});
    RenderSystem::DrawScene(*device);
    device->EndFrame();
  };
  // The first frames may load textures and grow buffers; only the third has to do without new
  // memory.
  frameOnce();
  frameOnce();
  test::AllocationCounter::count = 0;
  test::AllocationCounter::on = true;
  frameOnce();
  // Counting stops before the clean-up and the check, which may allocate themselves.
  test::AllocationCounter::on = false;
  RenderSystem::RemoveOverlay(overlay);
  EXPECT_EQ(test::AllocationCounter::count, 0);
}

TEST_F(RenderSystemTest, WithoutCamerasOnlyTheClearColourShows) {
  Destroy(camera->gameObject());
  // Lets the destroyed camera go before the box is added, so the drawn frame has a sprite but no
  // camera.
  Frames(1);
  Box({0, 0}, {4, 4}, kRed);
  RenderSystem::clearColour = {0, 0, 1, 1};
  Draw();
  // The clear colour is static, so it goes back to black for the tests that follow; the frame has
  // already been read.
  RenderSystem::clearColour = {0, 0, 0, 1};
  EXPECT_TRUE(Is(At({0, 0}), kBlue));
}

}  // namespace
}  // namespace bv
