/*
 * Makes saving impossible in several ways and checks what the player and the calling shell get to
 * see. A held folder lock must stop the game at the start with code 2. Faults injected into
 * AtomicFile let the run finish, but with code 4, a message and a red banner in the screenshot.
 * The hook works because RunProgram runs the game inside this process. A healthy run at the end
 * shows that code 0 and a picture without the banner are the normal case.
 */
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/render/ImageFile.h"
#include "support/AppRunner.h"
#include "support/TempDir.h"

namespace bv::test {
namespace {

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether the save notice's red banner covers the top middle of the screenshot.
bool ShowsTheNotice(const std::string& png) {
  Image image;
  if (!ImageFile::Load(png, image, 4)) return false;
  // In the 640x360 screenshots this samples column 320 of row 9. The limits accept a range of
  // reds, so the exact shade may change.
  const uint8_t* p = image.At(image.width / 2, 9);
  return p[0] > 120 && p[1] < 70 && p[2] < 70;
}

class SaveFailureTest : public ::testing::Test {
 protected:
  // The hook is static and would outlive the test, so it is cleared even after a failed assertion.
  void TearDown() override { AtomicFile::SetFaultHook({}); }

  TempDir data;
  std::filesystem::path File() const { return data.path() / "preferences.json"; }
  std::vector<std::string> Args(const std::string& shot = "") const {
    std::vector<std::string> args{"--headless", "--scene",    "MainScene", "--frames",
                                  "20",         "--data-dir", data.str()};
    if (!shot.empty()) {
      for (const char* a : {"--screenshot", shot.c_str(), "--size", "640x360"}) args.push_back(a);
    }
    return args;
  }
};

TEST_F(SaveFailureTest, ASecondGameOnTheSameDataFolderStopsWithAClearMessage) {
  DataFolderLock running;
  std::string error;
  ASSERT_TRUE(running.Acquire(data.path(), error)) << error;
  const AppResult r = RunProgram(Args());
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("in use by another running Brontovale"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(data.str()), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(File())) << "the refused game must not touch the save";
}

TEST_F(SaveFailureTest, AnUnreadableSaveIsLeftAloneShownOnScreenAndTheRunExitsNonZero) {
  const std::string saved = R"({"SaveData":"{\"s\":\"\",\"i\":\"money&9000\",\"f\":\"\"}"})";
  { std::ofstream(File(), std::ios::binary) << saved; }
  const std::filesystem::path file = File();
  // The hook returns the errno to report, or 0 to let the step go ahead. Only opening the save
  // itself fails, so other files written through AtomicFile still work.
  AtomicFile::SetFaultHook([file](AtomicFile::Step step, const std::filesystem::path& path) {
    return step == AtomicFile::Step::Open && path == file ? EACCES : 0;
  });
  const std::string shot = (data.path() / "shot.png").string();
  const AppResult r = RunProgram(Args(shot));
  EXPECT_EQ(r.code, 4) << r.err;
  EXPECT_NE(r.err.find("not saved"), std::string::npos) << r.err;
  // ReadBytes uses a plain stream, not AtomicFile, so the fault still in place does not affect
  // this check.
  EXPECT_EQ(ReadBytes(File()), saved);
  EXPECT_TRUE(ShowsTheNotice(shot));
}

TEST_F(SaveFailureTest, AWriteThatKeepsFailingIsShownAndTheRunExitsNonZero) {
  // Here the sync step fails for every path and every attempt, so a retry cannot succeed.
  AtomicFile::SetFaultHook([](AtomicFile::Step step, const std::filesystem::path&) {
    return step == AtomicFile::Step::Sync ? EIO : 0;
  });
  const std::string shot = (data.path() / "shot.png").string();
  const AppResult r = RunProgram(Args(shot));
  EXPECT_EQ(r.code, 4) << r.err;
  EXPECT_NE(r.err.find("not saved"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(std::strerror(EIO)), std::string::npos) << r.err;
  // The folder began empty, so a file here would mean that data which failed to sync had still
  // been put in place as the save.
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_TRUE(ShowsTheNotice(shot));
}

TEST_F(SaveFailureTest, AHealthyRunShowsNoNoticeAndExitsZero) {
  const std::string shot = (data.path() / "shot.png").string();
  const AppResult r = RunProgram(Args(shot));
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(File()));
  EXPECT_FALSE(ShowsTheNotice(shot));
}

}  // namespace
}  // namespace bv::test
