/*
 * Checks how Camera maps between world units, Screen pixels and device pixels, which camera counts
 * as main, and how one loads from JSON. The fixture fixes the Screen at 800x600 so that expected
 * numbers can be worked out by hand. Screen pixels count up from the bottom, device pixels down
 * from the top. Points are also mapped back to the world, which catches an inverse that doesn't
 * match.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "OffscreenFixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectSerializer.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace bv {
namespace {

void ExpectNear(Vector3 got, Vector3 want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

class CameraTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Screen::SetSize(800, 600);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    // The Screen size outlives the test, so it goes back to the size other tests expect.
    Screen::SetSize(1280, 720);
  }
  Camera* Make(Vector3 position, float size, const char* tag = "MainCamera") {
    GameObject* go = GameObject::Create("cam");
    go->tag = tag;
    go->transform()->SetPosition(position);
    Camera* c = go->AddComponent<Camera>();
    c->orthographicSize = size;
    return c;
  }
};

TEST_F(CameraTest, WorldMapsToScreenPixelsFromTheBottomLeft) {
  // A view 10 units high on 600 pixels gives 60 pixels per unit. The point (9, 4) is one unit left
  // of and below the camera, hence (400 - 60, 300 - 60). The third value is the distance from the
  // camera's z: 2 - (-10) = 12.
  Camera* cam = Make({10, 5, -10}, 5);
  struct Case {
    Vector3 world, screen;
  } cases[] = {
      {{10, 5, 0}, {400, 300, 10}},
      {{10, 10, 0}, {400, 600, 10}},  // orthographicSize is half the view height
      {{10, 0, 0}, {400, 0, 10}},
      {{10 + 5 * 800.0f / 600, 5, 2}, {800, 300, 12}},
      {{9, 4, -10}, {340, 240, 0}},
  };
  for (const Case& c : cases) {
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
    ExpectNear(cam->ScreenToWorldPoint(c.screen), {c.world.x, c.world.y, c.world.z});
  }
  // Viewport points run from 0 to 1 across the view, so its top edge is 1 whatever the pixel size.
  ExpectNear(cam->WorldToViewportPoint({10, 10, 0}), {0.5f, 1, 10});
  EXPECT_NEAR(cam->aspect(), 800.0f / 600, 1e-5f);
}

TEST_F(CameraTest, ViewportRectAndRotationRoundTrip) {
  Camera* cam = Make({-3, 2, -10}, 4);
  // The view takes the right half and the middle half of the height, so its centre is at x = 0.75
  // * 800 = 600 and y = 0.5 * 600 = 300.
  cam->rect = {0.5f, 0.25f, 0.5f, 0.5f};
  ExpectNear(cam->WorldToScreenPoint({-3, 2, 0}), {600, 300, 10});
  // Half the screen height shows 8 units: 37.5 pixels per unit.
  ExpectNear(cam->WorldToScreenPoint({-3, 3, 0}), {600, 337.5f, 10});

  cam->transform()->SetRotation(90);  // the camera's up is now the world's left
  ExpectNear(cam->WorldToScreenPoint({-4, 2, 0}), {600, 337.5f, 10});
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{7.5f, -2, 1}, Vector3{-3, 2, 4}})
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
}

TEST_F(CameraTest, DeviceTransformIsTheScreenMappingFlippedAndScaled) {
  Camera* cam = Make({1, 1, -10}, 3);
  cam->transform()->SetRotation(20);
  Vector2 device{400, 300};  // half the Screen's pixels
  Affine2D m = cam->WorldToDevice(device);
  for (Vector2 p : {Vector2{1, 1}, Vector2{3, -2}, Vector2{-4, 0.5f}}) {
    // Halving the screen point and counting y down from 600 gives the device point; the turned
    // camera shows that rotation goes into the matrix too.
    Vector3 s = cam->WorldToScreenPoint(p);
    Vector2 d = m.Apply(p);
    EXPECT_NEAR(d.x, s.x * 0.5f, 1e-3f);
    EXPECT_NEAR(d.y, (600 - s.y) * 0.5f, 1e-3f);
  }
  // A quarter of 400 is 100 wide and half of 300 is 150 high.
  cam->rect = {0, 0.5f, 0.25f, 0.5f};
  Rect v = cam->DeviceViewport(device);
  EXPECT_FLOAT_EQ(v.x, 0);
  EXPECT_FLOAT_EQ(v.y, 0);  // the top half of the screen is the top of the device
  EXPECT_FLOAT_EQ(v.width, 100);
  EXPECT_FLOAT_EQ(v.height, 150);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* side = Make({}, 5, "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = Make({}, 5);
  Camera* second = Make({}, 5);
  EXPECT_EQ(Camera::main(), first);
  // Cameras with other tags count here too; only main looks at the tag.
  EXPECT_EQ(Camera::allCameras().size(), 3u);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  // Switching off the object takes its camera out just as disabling the component does.
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  first->SetEnabled(true);
  EXPECT_EQ(Camera::main(), first);
  // A destroyed object is gone after the next frame. The second camera is still inactive, so there
  // is no main one, and the list holds only the untagged camera.
  Destroy(first->gameObject());
  Frames(1);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras().size(), 1u);
  EXPECT_EQ(Camera::allCameras()[0], side);
}

TEST_F(CameraTest, LoadsItsFieldsFromJson) {
  auto json = nlohmann::json::parse(R"({
    "name": "Main Camera", "tag": "MainCamera", "position": [2, 3, -10],
    "components": [{"type": "Camera", "orthographicSize": 7.5, "depth": 2,
                    "rect": {"x": 0.1, "y": 0.2, "width": 0.3, "height": 0.4},
                    "backgroundColor": "#336699", "clearFlags": "depth", "cullingMask": 5}]
  })");
  std::string error;
  GameObject* go = ObjectSerializer::Build(json, Engine::ActiveScene(), nullptr, "test", error);
  ASSERT_NE(go, nullptr) << error;
  Engine::ActivateTree(go);
  Camera* cam = go->GetComponent<Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 7.5f);
  EXPECT_FLOAT_EQ(cam->depth, 2);
  EXPECT_FLOAT_EQ(cam->rect.width, 0.3f);
  // Hex 66 is 102, and 102 / 255 = 0.4.
  EXPECT_NEAR(cam->backgroundColor.g, 0.4f, 1e-3f);
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::Depth);
  EXPECT_EQ(cam->cullingMask, 5);
  EXPECT_EQ(Camera::main(), cam);

  LogCapture log;
  auto bad = nlohmann::json::parse(R"({"components": [{"type": "Camera", "clearFlags": "sky"}]})");
  GameObject* other = ObjectSerializer::Build(bad, Engine::ActiveScene(), nullptr, "test", error);
  ASSERT_NE(other, nullptr);
  // An unknown name is logged and leaves the default in place; the object is still built.
  EXPECT_EQ(other->GetComponent<Camera>()->clearFlags, CameraClearFlags::SolidColor);
  EXPECT_TRUE(log.Has("clearFlags \"sky\""));
}

}  // namespace
}  // namespace bv
