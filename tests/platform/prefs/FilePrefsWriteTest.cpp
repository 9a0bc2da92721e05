/*
 * Tests the store's write path under injected faults, real system limits and a background writer.
 * A process-wide hook is called at the steps of a file write, where it can return an errno to make
 * a step fail, or block to hold the writer still. Tests install the hook, change entries and
 * flush, then compare the file with what the store reports. Flush is the point after which a
 * successful write can be expected on disk.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/FilePrefs.h"
#include "platform/prefs/PrefsTestFolder.h"

namespace bv {
namespace {

class FilePrefsWriteTest : public PrefsTestFolder {
 protected:
  void TearDown() override {
    // The hook outlives the test that set it and may refer to its locals, so it is removed even
    // when an assertion ends the test early.
    AtomicFile::SetFaultHook({});
    PrefsTestFolder::TearDown();
  }
};

struct WriteFault {
  const char* name;
  AtomicFile::Step step;
  // The errno to inject, whose strerror text must then appear in the reported problem.
  int err;
};

void PrintTo(const WriteFault& c, std::ostream* out) { *out << c.name; }

class FailingWriteTest : public FilePrefsWriteTest,
                         public ::testing::WithParamInterface<WriteFault> {};

// Whatever step fails, the old file stays whole, the player is told, and the next flush after
// the fault is gone saves everything.
TEST_P(FailingWriteTest, IsReportedKeepsTheOldFileAndSucceedsOnceTheFaultIsGone) {
  const WriteFault& c = GetParam();
  FilePrefs prefs(folder);
  prefs.SetString("k", "old");
  prefs.Flush();
  // A good save has to exist first, otherwise there would be no old content to protect.
  const std::string before = ReadBytes(File());

  AtomicFile::SetFaultHook([&](AtomicFile::Step step, const std::filesystem::path&) {
    return step == c.step ? c.err : 0;
  });
  prefs.SetString("k", "new");
  prefs.Flush();
  // Three attempts in both styles fail alike, yet the error may be logged just once.
  prefs.FlushLater();
  prefs.Flush();
  EXPECT_TRUE(prefs.Dirty());
  EXPECT_TRUE(prefs.Failing());
  EXPECT_NE(prefs.Problem().find(std::strerror(c.err)), std::string::npos) << prefs.Problem();
  EXPECT_EQ(ReadBytes(File()), before);
  // A write that fails after creating its temporary file has to remove it again.
  EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(File())));
  EXPECT_EQ(LinesAt(LogLevel::Error).size(), 1u);

  AtomicFile::SetFaultHook({});
  prefs.Flush();
  EXPECT_FALSE(prefs.Dirty());
  EXPECT_FALSE(prefs.Failing());
  EXPECT_EQ(prefs.Problem(), "");
  EXPECT_EQ(FilePrefs(folder).GetString("k"), "new");
}

INSTANTIATE_TEST_SUITE_P(Steps, FailingWriteTest,
                         ::testing::Values(WriteFault{"NoSpace", AtomicFile::Step::Create, ENOSPC},
                                           WriteFault{"WriteError", AtomicFile::Step::Write, EIO},
                                           WriteFault{"SyncError", AtomicFile::Step::Sync, EIO},
                                           WriteFault{"RenameRefused", AtomicFile::Step::Rename,
                                                      EACCES}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilePrefsWriteTest, AFolderAtTheTemporaryPathDoesNotBlockSaving) {
  // The nested folder keeps the obstacle from being empty, so a plain remove or rename cannot
  // clear it.
  std::filesystem::create_directories(AtomicFile::TempPathFor(File()) / "inside");
  FilePrefs prefs(folder);
  prefs.SetString("k", "v");
  prefs.Flush();
  EXPECT_FALSE(prefs.Failing()) << prefs.Problem();
  EXPECT_EQ(FilePrefs(folder).GetString("k"), "v");
  // Only the folder someone else left is still there.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++entries;
  // The two entries are that folder and the preferences file, so no other temporary file was left
  // over.
  EXPECT_EQ(entries, 2);
}

TEST_F(FilePrefsWriteTest, AFileSizeLimitIsAnErrorMessageNotAKill) {
  // The limit applies to a whole process and a lowered hard limit cannot normally be raised again,
  // so a child takes it on.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    FilePrefs prefs(folder);
    // 100000 bytes far exceed the limit of 4096. By default the system answers that with SIGXFSZ,
    // which ends the process, so the store has to turn it into the EFBIG error.
    prefs.SetString("big", std::string(100000, 'x'));
    prefs.Flush();
    const bool told =
        prefs.Failing() && prefs.Problem().find(std::strerror(EFBIG)) != std::string::npos;
    // Leaves at once, without running the test framework's exit work a second time in the child.
    _exit(told ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failure was not reported";
}

TEST_F(FilePrefsWriteTest, FlushLaterWritesOnAnotherThreadAndTheWriteIsOnDiskAfterFlush) {
  std::atomic<std::thread::id> writingThread{};
  std::promise<void> writing;
  AtomicFile::SetFaultHook([&](AtomicFile::Step step, const std::filesystem::path&) {
    if (step == AtomicFile::Step::Write) {
      // The id is stored before the promise is fulfilled, so it is set by the time the test wakes
      // up.
      writingThread = std::this_thread::get_id();
      writing.set_value();
    }
    return 0;
  });
  FilePrefs prefs(folder);
  prefs.SetString("frame", "12");
  prefs.FlushLater();
  // Waiting until the write has begun ensures that Flush meets it under way and cannot do the work
  // itself on this thread.
  writing.get_future().wait();
  prefs.Flush();
  EXPECT_FALSE(prefs.Dirty());
  EXPECT_EQ(nlohmann::json::parse(ReadBytes(File())), nlohmann::json({{"frame", "12"}}));
  EXPECT_NE(writingThread.load(), std::this_thread::get_id());
  EXPECT_EQ(prefs.FileWriteCount(), 1) << "the flush waits for the write under way";
}

TEST_F(FilePrefsWriteTest, ChangesQueuedWhileAWriteIsUnderWayAreCoalescedAndTheLastOneLands) {
  std::promise<void> started;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> writes{0};
  AtomicFile::SetFaultHook([&](AtomicFile::Step step, const std::filesystem::path&) {
    // Only the first write signals and blocks. Later ones pass straight through, which also keeps
    // the promise from being fulfilled twice.
    if (step == AtomicFile::Step::Write && writes++ == 0) {
      started.set_value();
      released.wait();
    }
    return 0;
  });
  // Declared after the promises and the counter, so it is destroyed before them and its writer
  // cannot use them once they are gone.
  FilePrefs prefs(folder);
  prefs.SetString("v", "0");
  prefs.FlushLater();
  started.get_future().wait();
  // The writer is stuck on the disk; the frames go on regardless.
  for (int frame = 1; frame <= 50; ++frame) {
    prefs.SetString("v", std::to_string(frame));
    prefs.FlushLater();
  }
  EXPECT_TRUE(prefs.Dirty());
  release.set_value();
  prefs.Flush();
  EXPECT_FALSE(prefs.Dirty());
  EXPECT_EQ(nlohmann::json::parse(ReadBytes(File())), nlohmann::json({{"v", "50"}}));
  // The blocked write carries "0", and the fifty later values may take at most two more.
  EXPECT_LE(writes.load(), 3) << "fifty frames of changes must not mean fifty writes";
}

}  // namespace
}  // namespace bv
