/*
 * Records one bot battle to a file, replays it under different starting conditions and compares
 * outcome lines, then edits the record to see the mismatch reported. The replays share the record
 * but have separate data folders, so the edit must come after the replays that are expected to
 * match. A second case feeds in a malformed record and checks that the message points at the bad
 * line.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "support/AppRunner.h"
#include "support/TempDir.h"

extern char** environ;

namespace bv::test {
namespace {

// Returns the text from "outcome=" to the end of that line, or an empty string when there is none.
// Two outputs without an outcome would therefore compare equal, so the recorded run is first
// required to contain a win.
std::string Outcome(const std::string& out) {
  std::smatch m;
  return std::regex_search(out, m, std::regex(R"(outcome=[^\n]*)")) ? m.str() : "";
}

// The program as a process of its own, with nothing carried over from this one.
AppResult RunSeparately(const std::vector<std::string>& args, const TempDir& scratch) {
  const std::string out = (scratch.path() / "child.out").string();
  std::vector<std::string> all{BV_PROGRAM};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers refer into the strings of `all`, so it must be complete before this loop and
  // stay unchanged until the spawn.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Sends only descriptor 1 to the file. The child's error output goes wherever this process sends
  // its own, and r.err stays empty.
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  AppResult r;
  r.code = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0 ? 0 : -1;
  posix_spawn_file_actions_destroy(&files);
  int status = 0;
  // A child ended by a signal reports 128 plus its number, as shells do: signal 11 gives 139.
  // Waiting also ensures the child has finished writing before its output is read.
  if (r.code == 0 && waitpid(pid, &status, 0) == pid)
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream in(out);
  r.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return r;
}

// A bot's battle, recorded on a new player's save, plays back frame for frame: on another new
// save, on a save that has seen the menus (the wallet's noise already drawn), in this process
// and in a process of its own.
TEST(ReplayTest, ARecordedBattleReplaysToTheSameStateEveryFrameAndTheSameOutcome) {
  TempDir fresh, replayFresh, inherited, scratch;
  const std::string record = (scratch.path() / "battle.rec").string();
  const AppResult played =
      RunProgram({"--headless", "--scene", "Level1-1", "--autoplay", "--seed", "8", "--frames",
                  "20000", "--data-dir", fresh.str(), "--record", record});
  ASSERT_EQ(played.code, 0) << played.err;
  const std::string outcome = Outcome(played.out);
  ASSERT_NE(outcome.find("outcome=win"), std::string::npos) << played.out;

  const AppResult again =
      RunProgram({"--headless", "--replay", record, "--data-dir", replayFresh.str()});
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(Outcome(again.out), outcome);
  EXPECT_NE(again.out.find("replay: all"), std::string::npos) << again.out;

  ASSERT_EQ(RunProgram({"--headless", "--scene", "InitScene", "--frames", "300", "--data-dir",
                        inherited.str()})
                .code,
            0);
  const AppResult onInherited =
      RunProgram({"--headless", "--replay", record, "--data-dir", inherited.str()});
  EXPECT_EQ(onInherited.code, 0) << onInherited.err;
  EXPECT_EQ(Outcome(onInherited.out), outcome);

  TempDir separate;
  const AppResult apart =
      RunSeparately({"--headless", "--replay", record, "--data-dir", separate.str()}, scratch);
  EXPECT_EQ(apart.code, 0) << apart.out;
  EXPECT_EQ(Outcome(apart.out), outcome);
  EXPECT_NE(apart.out.find("replay: all"), std::string::npos) << apart.out;

  // A record whose input was changed no longer matches, and the replay says where: the first
  // aiming swipe (finger 1) starts elsewhere.
  std::ifstream in(record);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Matches the first event line whose third field is 1 and captures its fields up to the fourth,
  // the one to be changed.
  const std::regex firstEvent("\ne ([0-9]+) ([0-9]+) (1) ([^ ]+) ");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, firstEvent));
  // 0x1p+5 is 32 in hexadecimal floating point. A line starting "e 12 0 1 0x1p+3 " becomes "e 12 0
  // 1 0x1p+5 ", with the rest of the line kept.
  const std::string moved = "\ne " + m[1].str() + " " + m[2].str() + " " + m[3].str() + " 0x1p+5 ";
  text.replace(static_cast<size_t>(m.position(0)), static_cast<size_t>(m.length(0)), moved);
  // The temporary stream closes at the end of this statement, so the edited record is on disk
  // before the replay opens it.
  std::ofstream(record, std::ios::trunc) << text;
  TempDir tampered;
  const AppResult off =
      RunProgram({"--headless", "--replay", record, "--data-dir", tampered.str()});
  // A replay that diverges exits with 5, distinct from the 2 given for a record that cannot be
  // read.
  EXPECT_EQ(off.code, 5);
  EXPECT_NE(off.err.find("left the record at frame"), std::string::npos) << off.err;
}

TEST(ReplayTest, ARecordThatIsNotOneIsRefusedWithItsLine) {
  TempDir scratch;
  const std::string record = (scratch.path() / "bad.rec").string();
  // The header is well formed and the fault sits on the second line, hence the ":2:" expected in
  // the message.
  std::ofstream(record) << "brontovale-record 1\nseed ten\n";
  const AppResult r = RunProgram({"--headless", "--replay", record, "--data-dir", scratch.str()});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("bad.rec:2: seed"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace bv::test
