/*
 * Taps the menu's share button and checks the three results: a picture on disk, a text for the
 * clipboard and a page for the browser. An off-screen renderer draws the real scene, and the share
 * service gets hooks that only record their arguments in two vectors. The picture is loaded again
 * and judged by its size and by the colour of a few pixels, using a coloured marker in one corner.
 * Other tests replace the renderer, the target file or the page addresses to see when sharing must
 * stop.
 */
#include <sys/stat.h>

#include <fstream>

#include "levels/GameFixture.h"
#include "platform/input/Screen.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/sdk/DesktopShare.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/ShareManager.h"
#include "support/TempDir.h"

namespace bv::test {
namespace {

// The main menu's Share button, drawn by the real renderer off screen, with a desktop that
// records what would have gone to the clipboard and the browser.
class ShareManagerTest : public GameFixture {
 protected:
  // The renderer and the share service are installed before the scene loads, so the menu starts
  // with both in place. The screen size matches the device at 640 by 360.
  void SetUp() override {
    GameFixture::SetUp();
    SdlRenderOptions o;
    o.offscreen = true;
    o.width = 640;
    o.height = 360;
    device = SdlRenderDevice::Create(o);
    ASSERT_TRUE(device);
    RenderSystem::Install(device.get());
    Screen::SetSize(640, 360);
    // Both hooks return true, so the service sees each action as a success. They capture the
    // fixture, which must therefore outlive the service.
    share = std::make_unique<DesktopShare>(Folder(),
                                           DesktopShare::Hooks{[this](const std::string& url) {
                                                                 opened.push_back(url);
                                                                 return true;
                                                               },
                                                               [this](const std::string& text) {
                                                                 copied.push_back(text);
                                                                 return true;
                                                               }});
    DesktopShare::Install(share.get());
    ASSERT_TRUE(SceneManager::LoadScene("MainScene"));
    Frames(3);
    // A marker in the frame's top-left corner, to tell an upright picture from a flipped one.
    GameObject* canvas = GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    std::string error;
    // Anchors and pivot share the top-left corner, so the 60 by 60 square starts exactly there. It
    // takes no raycasts, so it cannot swallow a tap meant for a button.
    GameObject* marker = ObjectSerializer::Build(
        {{"name", "Marker"},
         {"components",
          {{{"type", "RectTransform"},
            {"anchorMin", {0, 1}},
            {"anchorMax", {0, 1}},
            {"pivot", {0, 1}},
            {"anchoredPosition", {0, 0}},
            {"sizeDelta", {60, 60}}},
           {{"type", "Image"}, {"color", "#ff00ff"}, {"raycastTarget", false}}}}},
        Engine::ActiveScene(), canvas->transform(), "test", error);
    ASSERT_NE(marker, nullptr) << error;
    Engine::ActivateTree(marker);
    Frames(1);
  }
  // Both globals hold raw pointers to objects this fixture owns, so they are reset here, before
  // the members are destroyed.
  void TearDown() override {
    DesktopShare::Install(nullptr);
    RenderSystem::Install(nullptr);
    GameFixture::TearDown();
  }
  std::filesystem::path Folder() const { return dir.path() / "brontovale"; }
  std::filesystem::path Picture() const { return Folder() / ShareManager::kFileName; }

  // Declared first and so destroyed last: the folder outlasts the service that was given a path
  // inside it.
  TempDir dir;
  std::unique_ptr<SdlRenderDevice> device;
  std::unique_ptr<DesktopShare> share;
  std::vector<std::string> opened, copied;
};

TEST_F(ShareManagerTest, ShareWritesTheDrawnFrameCopiesTheInvitationAndOpensTheFirstPage) {
  ASSERT_TRUE(GameObject::Find("Share")->GetComponent<Button>()->IsInteractable());
  Tap("Share");
  Frames(1);
  ASSERT_TRUE(std::filesystem::is_regular_file(Picture()));
  Image png, frame;
  ASSERT_TRUE(ImageFile::Load(Picture().string(), png, 3));
  ASSERT_TRUE(device->ReadPixels(frame, 3));
  EXPECT_EQ(png.width, frame.width);
  EXPECT_EQ(png.height, frame.height);
  // Pixel (2, 2) lies well inside the marker. The limits of 230 and 30 accept small colour
  // differences while still demanding magenta: red and blue high, green low.
  const uint8_t* corner = png.At(2, 2);
  EXPECT_GT(corner[0], 230);
  EXPECT_LT(corner[1], 30);
  EXPECT_GT(corner[2], 230);
  // This is the row where pixel row 2 would land if the picture were upside down: with 360 rows,
  // 359 - 2 = 357, which is height - 3. Magenta here would mean a flipped picture.
  const uint8_t* bottomLeft = png.At(2, png.height - 3);
  EXPECT_FALSE(bottomLeft[0] > 230 && bottomLeft[1] < 30 && bottomLeft[2] > 230);

  EXPECT_EQ(copied, (std::vector<std::string>{
                        "Download Game Link: https://brontovale.example/download\n #Brontovale"}));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://brontovale.example/community"}));
  const std::string status = GameObject::Find("ShareStatus")->GetComponent<Text>()->text;
  EXPECT_NE(status.find(Picture().string()), std::string::npos) << status;
}

TEST_F(ShareManagerTest, ALinkPlantedAtThePicturesNameIsNotFollowed) {
  std::filesystem::create_directories(Folder());
  const auto victim = dir.path() / "victim.txt";
  std::ofstream(victim) << "precious";
  // The link stands at the picture's path before the share. Saving must put a regular file in its
  // place and leave the link's target with its old content.
  std::filesystem::create_symlink(victim, Picture());
  Tap("Share");
  Frames(1);
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
  EXPECT_FALSE(std::filesystem::is_symlink(Picture()));
  Image png;
  EXPECT_TRUE(ImageFile::Load(Picture().string(), png, 3));
}

TEST_F(ShareManagerTest, AFailedCaptureSharesNothing) {
  // With no renderer there is nothing to capture, and that failure must end the share before the
  // clipboard and the browser are reached. Only the status text changes.
  RenderSystem::Install(nullptr);
  Tap("Share");
  Frames(1);
  EXPECT_FALSE(std::filesystem::exists(Picture()));
  EXPECT_TRUE(copied.empty());
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(GameObject::Find("ShareStatus")->GetComponent<Text>()->text,
            "Could not take the picture");
}

TEST_F(ShareManagerTest, TheGroupAndNewsButtonsOpenTheirPagesOnlyWhenTheAddressesAreHttps) {
  Tap("Group");
  Tap("News");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://brontovale.example/community",
                                              "https://brontovale.example/news"}));
  ShareManager* manager = GameObject::Find("Share")->GetComponent<ShareManager>();
  manager->vkLink = "file:///etc/passwd";
  manager->faceBookLink = "http://brontovale.example";
  Tap("Group");
  Tap("News");
  // The count is still 2 from the first pair of taps: neither a file address nor a plain http one
  // reached the browser hook.
  EXPECT_EQ(opened.size(), 2u);
}

TEST_F(ShareManagerTest, ASecondShareReplacesThePictureWithTheNewerFrame) {
  Tap("Share");
  Frames(1);
  GameObject::Find("Marker")->GetComponent<UiImage>()->color = {0, 1, 0, 1};
  // The new colour has to be drawn before the second share, because the picture is taken from the
  // rendered frame. Green high and red low then prove that the old file was replaced.
  Frames(1);
  Tap("Share");
  Frames(1);
  Image png;
  ASSERT_TRUE(ImageFile::Load(Picture().string(), png, 3));
  EXPECT_LT(png.At(2, 2)[0], 30);
  EXPECT_GT(png.At(2, 2)[1], 230);
}

}  // namespace
}  // namespace bv::test
