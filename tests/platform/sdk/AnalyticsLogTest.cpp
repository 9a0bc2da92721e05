/*
 * Writes events through AnalyticsLog into a temporary folder and reads the files back as JSON, one
 * object per line. The clock and the size cap are passed in where a test depends on them, which
 * makes time stamps and rollover predictable. The last two tests put an obstacle in place before
 * the log is created: a file where the folder should be, and a link at the log's own name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/AudioTestSupport.h"
#include "platform/sdk/AnalyticsLog.h"
#include "support/TempDir.h"

namespace bv::test {
namespace {

// A torn or malformed line makes parse throw and so fails the test, while a missing file just
// gives an empty list.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(AnalyticsLogTest, EventsAreAppendedAsOneJsonObjectPerLine) {
  TempDir dir;
  {
    // The inner scope destroys this log before the second one opens the same folder, as two runs
    // of the program would.
    AnalyticsLog log(dir.path(), AnalyticsLog::kDefaultCap, [] { return 1767000000.1234; });
    log.LogEvent("app_open", {});
    log.LogEvent("level_start", {{"level_name", "Level1-2"}, {"item_id", "idTank3"}});
  }
  // A second run appends to the same file.
  AnalyticsLog again(dir.path(), AnalyticsLog::kDefaultCap, [] { return 1767000100.0; });
  again.LogEvent("Inter", {{"ShowInter", "Maps"}});

  const auto lines = ReadLines(dir.path() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "app_open");
  EXPECT_TRUE(lines[0]["params"].is_object());
  EXPECT_TRUE(lines[0]["params"].empty());
  // The clock returned .1234, so the stamp is expected to be rounded to milliseconds.
  EXPECT_DOUBLE_EQ(lines[0]["t"].get<double>(), 1767000000.123);
  EXPECT_EQ(lines[1]["params"]["level_name"], "Level1-2");
  EXPECT_EQ(lines[1]["params"]["item_id"], "idTank3");
  EXPECT_EQ(lines[2]["event"], "Inter");
  EXPECT_EQ(lines[2]["params"]["ShowInter"], "Maps");
}

TEST(AnalyticsLogTest, AFullLogMovesAsideAndANewOneStarts) {
  TempDir dir;
  AnalyticsLog log(dir.path(), 300, [] { return 1.0; });
  // A line takes about 60 bytes, so twelve of them make some 700 and must overrun the cap of 300.
  // Nothing is asked about the oldest events.
  for (int i = 0; i < 12; ++i)
    log.LogEvent("Reward", {{"RewardShow", "Level1-" + std::to_string(i)}});
  const auto current = ReadLines(dir.path() / "analytics.jsonl");
  const auto old = ReadLines(dir.path() / "analytics.1.jsonl");
  EXPECT_FALSE(current.empty());
  EXPECT_FALSE(old.empty());
  EXPECT_LE(std::filesystem::file_size(dir.path() / "analytics.jsonl"), 300u);
  EXPECT_LE(std::filesystem::file_size(dir.path() / "analytics.1.jsonl"), 300u);
  // The newest event is last in the current file; nothing is lost mid-line.
  EXPECT_EQ(current.back()["params"]["RewardShow"], "Level1-11");
}

TEST(AnalyticsLogTest, AnUnusableFolderCostsOneWarningAndNothingElse) {
  TempDir dir;
  // A file where the folder should be: not even root can write below it.
  const auto folder = dir.path() / "not-a-folder";
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // log meets it.
  std::ofstream(folder) << "x";
  LogCapture captured;
  AnalyticsLog log(folder);
  log.LogEvent("app_open", {});
  log.LogEvent("level_start", {{"level_name", "Level1-1"}});
  // Two events are logged but only one warning is allowed, so a bad folder does not add a line per
  // event.
  EXPECT_EQ(captured.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder));
}

TEST(AnalyticsLogTest, ALinkPlantedAtTheLogsNameIsNotFollowed) {
  TempDir dir;
  const auto victim = dir.path() / "victim.txt";
  std::ofstream(victim) << "keep";
  std::filesystem::create_symlink(victim, dir.path() / "analytics.jsonl");
  LogCapture captured;
  AnalyticsLog log(dir.path());
  log.LogEvent("app_open", {});
  std::ifstream in(victim);
  // The extra parentheses around the first iterator are needed: without them this would declare a
  // function.
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "keep");
}

}  // namespace
}  // namespace bv::test
