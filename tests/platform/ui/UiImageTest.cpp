/*
 * Renders a small off-screen frame and reads its pixels back to see what an image, a mask and a
 * text really cover. The fixture builds a canvas with one red image, from 30 to 130 on both axes,
 * and installs its own device in the render system. A test changes the image, calls Render for one
 * engine frame and probes pixels, whose rows count downwards from the top.
 */
#include <memory>
#include <string>

#include "UiTestScene.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace bv::test {
namespace {

// Draws a 100x100 image in the middle of a 160x160 off-screen frame, one canvas unit per
// pixel, and reads the quadrants back.
class UiImageTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    SdlRenderOptions o;
    o.offscreen = true;
    o.width = o.height = 160;
    o.vsync = false;
    device = SdlRenderDevice::Create(o);
    // GTEST_SKIP leaves SetUp at once; the test body is not run, but TearDown still is, with no
    // device installed.
    if (!device) GTEST_SKIP() << "no software renderer";
    Screen::SetSize(160, 160);
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    // Otherwise the canvas would scale with the 160 pixel screen and 100 units would not be 100
    // pixels.
    canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    GameObject* go = GameObject::Create("Image");
    go->transform()->SetParent(root->transform(), false);
    rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta({100, 100});
    image = go->AddComponent<UiImage>();
    image->color = Color(1, 0, 0, 1);
    RenderSystem::Install(device.get());
  }
  void TearDown() override {
    // The device belongs to the fixture and dies with it, so the render system has to let go of it
    // first.
    RenderSystem::Install(nullptr);
    EngineFixture::TearDown();
    Screen::SetSize(1280, 720);
  }
  // One engine frame: the canvases are drawn as the render system's overlay.
  Image Render() {
    Engine::Frame(1.0f / 60.0f);
    Image out;
    EXPECT_TRUE(device->ReadPixels(out, 3));
    return out;
  }
  static bool Red(const Image& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return p[0] > 200 && p[1] < 40 && p[2] < 40;
  }
  static bool Black(const Image& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return p[0] < 40 && p[1] < 40 && p[2] < 40;
  }
  // Upper-left, upper-right, lower-left, lower-right as the player sees them.
  static std::string Quadrants(const Image& img) {
    std::string s;
    // Each point is 25 pixels from the middle on both axes, about 35 in a straight line, so it
    // lies inside the ellipse of radius 50 and clear of the 20 pixel corners. A question mark is a
    // colour that is neither red nor black and fails the comparison.
    for (auto [x, y] : {std::pair{55, 55}, {105, 55}, {55, 105}, {105, 105}})
      s += Red(img, x, y) ? 'R' : (Black(img, x, y) ? '.' : '?');
    return s;
  }

  std::unique_ptr<SdlRenderDevice> device;
  RectTransform* rt = nullptr;
  UiImage* image = nullptr;
};

using Fill = UiImage::FillMethod;

TEST_F(UiImageTest, FillAmountsShowTheRightPart) {
  struct Case {
    Fill method;
    float amount;
    int origin;
    bool clockwise;
    const char* quadrants;  // UL UR LL LR
  } cases[] = {
      {Fill::None, 0.3f, 0, true, "RRRR"},        {Fill::Horizontal, 0.5f, 0, true, "R.R."},
      {Fill::Horizontal, 0.5f, 1, true, ".R.R"},  {Fill::Horizontal, 0, 0, true, "...."},
      {Fill::Vertical, 0.5f, 0, true, "..RR"},    {Fill::Vertical, 0.5f, 1, true, "RR.."},
      {Fill::Radial360, 0.25f, 2, true, ".R.."},   // from twelve o'clock to three
      {Fill::Radial360, 0.25f, 2, false, "R..."},  // from twelve o'clock back to nine
      {Fill::Radial360, 0.5f, 3, true, "RR.."},    // from nine over the top to three
      {Fill::Radial360, 0.75f, 0, true, "RRR."},   // from six round to three
      {Fill::Radial360, 1, 0, true, "RRRR"},
  };
  // The three shapes must give the same quadrants, since a fill only cuts the shape. With no fill
  // method the amount is ignored, so 0.3 still shows all four.
  for (ImageShape shape : {ImageShape::Rectangle, ImageShape::RoundedRect, ImageShape::Ellipse}) {
    image->shape = shape;
    image->cornerRadius = 20;
    for (const Case& c : cases) {
      image->fillMethod = c.method;
      image->fillAmount = c.amount;
      image->fillOrigin = c.origin;
      image->fillClockwise = c.clockwise;
      EXPECT_EQ(Quadrants(Render()), c.quadrants)
          << "shape " << static_cast<int>(shape) << " method " << static_cast<int>(c.method)
          << " amount " << c.amount << " origin " << c.origin
          << (c.clockwise ? " clockwise" : " anticlockwise");
    }
  }
}

TEST_F(UiImageTest, HorizontalFillEndsWhereTheAmountSays) {
  image->fillMethod = Fill::Horizontal;
  image->fillAmount = 0.3f;  // 30 of 100 pixels, from x = 30
  Image img = Render();
  // The edge is at 30 + 30 = 60, and the probes stand two pixels to either side of it.
  EXPECT_TRUE(Red(img, 58, 80));
  EXPECT_TRUE(Black(img, 62, 80));
}

TEST_F(UiImageTest, ARingLeavesItsMiddleEmpty) {
  image->shape = ImageShape::Ellipse;
  image->thickness = 10;
  Image img = Render();
  // The ring lies 40 to 50 pixels from the centre at (80, 80), and this point is 46 above it.
  EXPECT_TRUE(Red(img, 80, 34)) << "on the ring";
  EXPECT_TRUE(Black(img, 80, 80)) << "the hole";
  image->fillMethod = Fill::Radial360;
  image->fillOrigin = 2;
  image->fillAmount = 0.25f;
  img = Render();
  // This point and the next are 45 right of the centre, 6 above and 6 below the three o'clock
  // line, so both would lie on a full ring.
  EXPECT_TRUE(Red(img, 125, 74)) << "just before the three o'clock end of a quarter ring";
  EXPECT_TRUE(Black(img, 125, 86)) << "just after it";
  EXPECT_TRUE(Black(img, 34, 80)) << "nine o'clock is not reached";
}

TEST_F(UiImageTest, MaskClipsChildren) {
  // Black, so that red can only come from the child, which is 160 wide and must be cut to the
  // mask's 30 to 130.
  image->color = Color(0, 0, 0, 1);
  rt->gameObject()->AddComponent<RectMask2D>();
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(rt->transform(), false);
  auto* crt = child->AddComponent<RectTransform>();
  crt->SetSizeDelta({160, 20});
  child->AddComponent<UiImage>()->color = Color(1, 0, 0, 1);
  Image img = Render();
  EXPECT_TRUE(Red(img, 40, 80));
  EXPECT_TRUE(Black(img, 20, 80)) << "outside the mask";
}

TEST_F(UiImageTest, TextIsDrawnInItsBox) {
  image->color = Color(0, 0, 0, 1);
  auto* text = rt->gameObject()->AddComponent<Text>();
  text->text = "<size=60>88</size>";
  // The tag's 60 takes the place of this 20 for both digits.
  text->fontSize = 20;
  text->bold = true;
  text->color = Color(1, 1, 1, 1);
  text->alignment = TextAnchor::MiddleCenter;
  Image img = Render();
  int bright = 0, outside = 0;
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 160; ++x) {
      bool lit = img.At(x, y)[0] > 128;
      bool inBox = x >= 30 && x < 130 && y >= 30 && y < 130;
      (inBox ? bright : outside) += lit ? 1 : 0;
    }
  EXPECT_GT(bright, 300) << "a 60 pixel bold pair of digits covers a good part of the box";
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace bv::test
