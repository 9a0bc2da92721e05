/*
 * Reads back the analytics file, one JSON object per line, and counts what reached the disk. One
 * test starts the whole program twice on a shared data folder. The other walks through the scenes
 * frame by frame, with the fixture's own log installed as the sink, and compares the count before
 * a battle with the count after a retry.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "levels/GameFixture.h"
#include "levels/PanelController.h"
#include "platform/input/Screen.h"
#include "platform/sdk/AnalyticsLog.h"
#include "support/AppRunner.h"
#include "support/TempDir.h"

namespace bv::test {
namespace {

// Matches come back in file order. A log that does not exist yet gives an empty list, because the
// first getline fails.
std::vector<nlohmann::json> Events(const std::filesystem::path& folder, const std::string& name) {
  std::vector<nlohmann::json> out;
  std::ifstream in(folder / AnalyticsLog::kFileName);
  std::string line;
  while (std::getline(in, line)) {
    auto event = nlohmann::json::parse(line);
    if (event["event"] == name) out.push_back(event);
  }
  return out;
}

TEST(AnalyticsRunTest, EveryStartOfTheProgramLogsOneAppOpen) {
  TempDir data;
  // Both runs share one data folder, so the count must go 1, then 2; a log emptied at start-up
  // would give 1 again.
  for (int run = 1; run <= 2; ++run) {
    AppResult r = RunProgram(
        {"--headless", "--scene", "MainScene", "--frames", "3", "--data-dir", data.str()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Events(data.path(), Analytics::kAppOpen).size(), static_cast<size_t>(run));
  }
}

// From the first scene to a battle and its retry, by taps, with the log on disk.
class AnalyticsJourneyTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Screen::SetSize(1280, 720);
    Input::ResetState();
    log = std::make_unique<AnalyticsLog>(data.path());
    previous = AnalyticsSink::Install(log.get());
  }
  void TearDown() override {
    // The sink is put back before the fixture's members are destroyed, so it is not left pointing
    // at a deleted log.
    AnalyticsSink::Install(previous);
    Input::ResetState();
    GameFixture::TearDown();
  }
  TempDir data;
  std::unique_ptr<AnalyticsLog> log;
  AnalyticsSink* previous = nullptr;
};

TEST_F(AnalyticsJourneyTest, EachBattleLogsOneLevelStartAndTheMenusNone) {
  Data_LoaderController::SetInt("SelectedTank", 1);
  ASSERT_TRUE(SceneManager::LoadScene("InitScene"));
  ASSERT_TRUE(FramesUntilScene("MainScene", 400));
  Frames(2);
  Tap("Play");
  ASSERT_TRUE(FramesUntilScene("Maps"));
  Frames(2);
  EXPECT_TRUE(Events(data.path(), Analytics::kLevelStart).empty());
  Tap("Level1-1");
  ASSERT_TRUE(FramesUntilScene("Level1-1"));
  Frames(5);
  ASSERT_TRUE(PanelController::Instance);
  EventManager::FailedGame();
  Frames(120);
  Tap("Retry");
  Frames(30);

  const auto starts = Events(data.path(), Analytics::kLevelStart);
  // One start comes from the tap on the map and one from Retry: a restart counts as a new battle.
  ASSERT_EQ(starts.size(), 2u);
  for (const auto& e : starts) {
    EXPECT_EQ(e["params"][Analytics::kLevelParameter], "Level1-1");
    EXPECT_EQ(e["params"][Analytics::kItemIdParameter], "idTank1");
  }
  EXPECT_EQ(Events(data.path(), Analytics::kAppOpen).size(), 1u);
}

}  // namespace
}  // namespace bv::test
