/*
 * Renders a destructible slab before and after a cut and reads the pixels back, to prove that the
 * picture on screen follows the ground. The fixture sets up device, screen size and camera in that
 * order, Draw runs one engine frame and fetches its image, and EarthAt looks up a world point in
 * it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/input/Screen.h"
#include "platform/kits/DestructibleSprites.h"
#include "platform/kits/GroundTestKit.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderDevice.h"

namespace bv {
namespace {

// Draws the slab off-screen through the real renderer, 20 pixels to the unit.
class DestructibleSpriteDrawTest : public groundtest::GroundFixture {
 protected:
  void SetUp() override {
    GroundFixture::SetUp();
    SdlRenderOptions o;
    o.offscreen = true;
    o.width = 320;
    o.height = 200;
    o.vsync = false;
    device = SdlRenderDevice::Create(o);
    // Skipping leaves before the camera exists, but TearDown still runs and has to work without a
    // device.
    if (!device) GTEST_SKIP() << "no software renderer";
    Screen::SetSize(320, 200);
    GameObject* eye = GameObject::Create("Camera");
    eye->tag = "MainCamera";
    eye->transform()->SetPosition(Vector3(3, -1, -10));
    camera = eye->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = Color(0, 0, 1, 1);
    RenderSystem::Install(device.get());
  }
  void TearDown() override {
    // The render system holds a bare pointer, so it must let go before the fixture destroys the
    // device.
    RenderSystem::Install(nullptr);
    GroundFixture::TearDown();
    Screen::SetSize(1280, 720);
  }
  Image Draw() {
    Engine::Frame(1.0f / 60.0f);
    Image out;
    EXPECT_TRUE(device->ReadPixels(out, 3));
    return out;
  }
  // Earth is warm; the sky behind is pure blue.
  bool EarthAt(const Image& img, Vector2 world) const {
    Vector3 s = camera->WorldToScreenPoint(Vector3(world.x, world.y, 0));
    // Screen y counts from the bottom and image rows from the top: the view's centre at y 100 is
    // read from row 200 - 1 - 100 = 99. This needs the screen and the device to have the same
    // size.
    const uint8_t* p = img.At(static_cast<int>(s.x), img.height - 1 - static_cast<int>(s.y));
    return p[0] > p[2] + 20;
  }

  std::unique_ptr<SdlRenderDevice> device;
  Camera* camera = nullptr;
};

TEST_F(DestructibleSpriteDrawTest, HoleShowsInTheNextFrame) {
  Slab();
  // Drawing once before the cut matters: the second frame must then replace a picture already
  // shown.
  Image whole = Draw();
  ASSERT_TRUE(EarthAt(whole, {3, -1}));
  EXPECT_FALSE(EarthAt(whole, {3, 1}));

  DestructibleSprites::StampAll({3, 0}, {4, 4}, 90, "circle", 0, ~0u);
  Image holed = Draw();
  EXPECT_FALSE(EarthAt(holed, {3, -1}));
  EXPECT_FALSE(EarthAt(holed, {2, -0.5f}));
  EXPECT_TRUE(EarthAt(holed, {3, -3}));
  EXPECT_TRUE(EarthAt(holed, {-2, -1}));
  EXPECT_TRUE(EarthAt(holed, {8, -1}));
}

}  // namespace
}  // namespace bv
