#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/FilePrefs.h"
#include "platform/prefs/PrefsTestFolder.h"

namespace bv {
namespace {

// Version n of a large entry: its length and every byte depend on n, so a file that mixes
// two versions can never pass for either.
std::string Blob(int version) {
  std::string blob(256 * 1024 + (version % 7) * 8 * 1024, static_cast<char>('a' + version % 26));
  const std::string mark = "[v" + std::to_string(version) + "]";
  for (size_t at = 0; at + mark.size() <= blob.size(); at += 4096)
    blob.replace(at, mark.size(), mark);
  return blob;
}

// The child: saves ever newer versions as fast as it can, reporting each completed flush,
// until it is killed.
[[noreturn]] void RunWriter(const std::filesystem::path& folder, int reportFd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  try {
    FilePrefs prefs(folder);
    int version = std::stoi(prefs.GetString("version"));
    for (int i = 0; i < 100000; ++i) {
      ++version;
      prefs.SetString("blob", Blob(version));
      prefs.SetString("version", std::to_string(version));
      prefs.Flush();
      if (prefs.Dirty() || write(reportFd, &version, sizeof version) != sizeof version) _exit(2);
    }
  } catch (...) {
    _exit(3);
  }
  _exit(0);
}

// Reads the versions the child reported; the last one is the newest that surely completed.
// Returns -1 when the child reported nothing before the pipe closed or the wait ran out.
int ReadReports(int fd, int waitMs) {
  int last = -1;
  int version = 0;
  pollfd ready{fd, POLLIN, 0};
  while (poll(&ready, 1, waitMs) == 1 && read(fd, &version, sizeof version) == sizeof version) {
    last = version;
  }
  return last;
}

using FilePrefsCrashTest = PrefsTestFolder;

TEST_F(FilePrefsCrashTest, FileSurvivesAWriterKilledMidWriteWithTheOldOrTheNewText) {
  {
    FilePrefs prefs(folder);
    prefs.SetString("blob", Blob(0));
    prefs.SetString("version", "0");
  }
  const std::filesystem::path temp = AtomicFile::TempPathFor(File());
  int previous = 0;
  int cutShort = 0;
  for (int round = 0; round < 24; ++round) {
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunWriter(folder, fds[1]);
    }
    close(fds[1]);

    // Once the writer is going, kill it at some moment of its cycle on even rounds, and just
    // after it has started a temporary file on odd ones, so many kills cut a write short.
    int version = 0;
    pollfd ready{fds[0], POLLIN, 0};
    const bool started =
        poll(&ready, 1, 10000) == 1 && read(fds[0], &version, sizeof version) == sizeof version;
    if (round % 2 == 0) {
      usleep(static_cast<useconds_t>((round * 1637) % 12000));
    } else {
      for (int spin = 0; spin < 200000 && !std::filesystem::exists(temp); ++spin) {
      }
      usleep(static_cast<useconds_t>((round * 97) % 500));
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const int reported = std::max(version, ReadReports(fds[0], 0));
    close(fds[0]);
    ASSERT_TRUE(started) << "round " << round << ": the writer never saved";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "round " << round << ": the writer stopped by itself, status " << status;
    if (std::filesystem::exists(temp)) ++cutShort;

    FilePrefs reopened(folder);
    ASSERT_TRUE(AsideFiles().empty()) << "round " << round << ": the file was damaged";
    ASSERT_TRUE(LinesAt(LogLevel::Warning).empty() && LinesAt(LogLevel::Error).empty());
    const int found = std::stoi(reopened.GetString("version"));
    // The newest completed save, or the one the kill interrupted after its rename.
    EXPECT_TRUE(found == reported || found == reported + 1)
        << "round " << round << ": found version " << found << ", last reported " << reported;
    EXPECT_GE(found, previous);
    ASSERT_EQ(reopened.GetString("blob"), Blob(found)) << "round " << round;
    previous = found;
  }
  RecordProperty("KillsDuringAWrite", cutShort);
}

}  // namespace
}  // namespace bv
