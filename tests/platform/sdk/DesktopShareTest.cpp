/*
 * Saves the current frame as a picture and opens web addresses through DesktopShare, with hooks
 * that only record what they are given. The fixture installs an offscreen device in RenderSystem
 * and draws a red block on blue, which WriteFrame then has to find there. File tests check
 * contents, permission bits and what happens when a link already sits at the target. The address
 * test checks both the returned answer and whether the hook was reached.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioTestSupport.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderDevice.h"
#include "platform/sdk/DesktopShare.h"
#include "platform/sdk/PrivateFolder.h"
#include "support/TempDir.h"

namespace bv::test {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  // lstat describes a link itself and not its target. The mask keeps the nine permission bits and
  // drops the file type, so the result can be compared with 0700.
  return st.st_mode & 0777;
}

// A share that records what it would have opened and copied.
struct FakeDesktop {
  std::vector<std::string> opened, copied;
  // The lambdas hold this, so the FakeDesktop must outlive every share built from it. Both return
  // true, as if the desktop had done the job.
  DesktopShare::Hooks Hooks() {
    return {[this](const std::string& url) {
              opened.push_back(url);
              return true;
            },
            [this](const std::string& text) {
              copied.push_back(text);
              return true;
            }};
  }
};

class DesktopShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SdlRenderOptions o;
    o.offscreen = true;
    o.width = 96;
    o.height = 64;
    device = SdlRenderDevice::Create(o);
    ASSERT_TRUE(device);
    // RenderSystem gets a bare pointer while the fixture keeps ownership.
    RenderSystem::Install(device.get());
    // A frame with one known pixel block at its top-left corner.
    device->BeginFrame({0, 0, 1, 1});
    device->FillRect({0, 0, 8, 8}, {1, 0, 0, 1});
    device->EndFrame();
  }
  void TearDown() override {
    // Uninstall comes before reset; the other way round, RenderSystem would briefly point at a
    // destroyed device.
    RenderSystem::Install(nullptr);
    device.reset();
  }
  // The fixture does not create this folder or its parent, so a test that plants something in it
  // has to create it first.
  std::filesystem::path Folder() const { return dir.path() / "cache" / "brontovale"; }

  TempDir dir;
  std::unique_ptr<SdlRenderDevice> device;
  FakeDesktop desktop;
};

TEST_F(DesktopShareTest, TheFrameIsWrittenUprightAtTheRenderersPixelSizeInAPrivateFolder) {
  DesktopShare share(Folder(), desktop.Hooks());
  std::filesystem::path written;
  ASSERT_TRUE(share.WriteFrame("shared img.png", written));
  EXPECT_EQ(written, Folder() / "shared img.png");
  EXPECT_EQ(ModeOf(Folder()), 0700u);
  Image png;
  ASSERT_TRUE(ImageFile::Load(written.string(), png, 3));
  Image frame;
  ASSERT_TRUE(device->ReadPixels(frame, 3));
  // The size is compared with what the device reads back and not with 96 by 64, since the
  // renderer's pixel size is what counts.
  EXPECT_EQ(png.width, frame.width);
  EXPECT_EQ(png.height, frame.height);
  // Red here and blue in the opposite corner prove the row order and the channel order: a picture
  // written upside down would be blue at this pixel.
  const uint8_t* topLeft = png.At(0, 0);
  EXPECT_GT(topLeft[0], 200);
  EXPECT_LT(topLeft[2], 50);
  const uint8_t* bottomRight = png.At(png.width - 1, png.height - 1);
  EXPECT_LT(bottomRight[0], 50);
  EXPECT_GT(bottomRight[2], 200);
  // No temporary file is left beside it.
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(Folder())) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(DesktopShareTest, ALinkPlantedAtThePicturesNameIsReplacedNotFollowed) {
  std::filesystem::create_directories(Folder());
  const auto victim = dir.path() / "victim.txt";
  std::ofstream(victim) << "precious";
  // The link must be there before WriteFrame runs. Writing through it would overwrite the victim,
  // so the name has to end up as a new file.
  std::filesystem::create_symlink(victim, Folder() / "shared img.png");
  DesktopShare share(Folder(), desktop.Hooks());
  std::filesystem::path written;
  ASSERT_TRUE(share.WriteFrame("shared img.png", written));
  EXPECT_EQ(ReadFile(victim), "precious");
  // This looks at the entry itself, whereas is_regular_file follows links and would also accept a
  // link to the victim.
  EXPECT_FALSE(std::filesystem::is_symlink(written));
  EXPECT_TRUE(std::filesystem::is_regular_file(written));
}

TEST_F(DesktopShareTest, AnOpenCacheFolderIsMadePrivateAndALinkedOneIsRefused) {
  // The mode of a new folder depends on the umask, so the chmod sets 0755 explicitly and the later
  // 0700 can only come from Prepare.
  std::filesystem::create_directories(Folder());
  ::chmod(Folder().c_str(), 0755);
  std::string error;
  EXPECT_TRUE(PrivateFolder::Prepare(Folder(), error)) << error;
  EXPECT_EQ(ModeOf(Folder()), 0700u);

  const auto elsewhere = dir.path() / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  const auto linked = dir.path() / "linked";
  // The target is a real, writable folder, so only the link itself gives a reason to refuse. It
  // must stay empty, without even a temporary file.
  std::filesystem::create_directory_symlink(elsewhere, linked);
  LogCapture log;
  DesktopShare share(linked, desktop.Hooks());
  std::filesystem::path written;
  EXPECT_FALSE(share.WriteFrame("shared img.png", written));
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(DesktopShareTest, WithoutAFrameNothingIsWrittenAndOneLineSaysWhy) {
  // Undoes the install from SetUp while the device stays alive, so the share finds no renderer to
  // read from.
  RenderSystem::Install(nullptr);
  LogCapture log;
  DesktopShare share(Folder(), desktop.Hooks());
  std::filesystem::path written;
  EXPECT_FALSE(share.WriteFrame("shared img.png", written));
  EXPECT_FALSE(std::filesystem::exists(Folder() / "shared img.png"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(DesktopShareTest, OnlyHttpsAddressesAreOpened) {
  struct Case {
    const char* url;
    bool opens;
  };
  for (const Case& c :
       {Case{"https://brontovale.example/group", true}, Case{"https://example.org/a?b=c#d", true},
        Case{"http://brontovale.example", false}, Case{"file:///etc/passwd", false},
        Case{"javascript:alert(1)", false}, Case{"HTTPS://brontovale.example", false},
        Case{"https://", false}, Case{"https:///etc/passwd", false},
        Case{"https://a.example/x y", false}, Case{"https://a.example/$(reboot)`id`", false},
        Case{"https://a.example/\n--new-window", false}, Case{"", false}}) {
    // The recorder belongs to the fixture and would otherwise carry an address over into the next
    // case.
    desktop.opened.clear();
    DesktopShare share(Folder(), desktop.Hooks());
    LogCapture quiet;
    EXPECT_EQ(share.OpenPage(c.url), c.opens) << c.url;
    // A refused address must not reach the hook at all; returning false after opening it would
    // fail here.
    EXPECT_EQ(desktop.opened.size(), c.opens ? 1u : 0u) << c.url;
  }
}

}  // namespace
}  // namespace bv::test
